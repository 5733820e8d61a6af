#pragma once
// The game scene's device back key: what it does depends on `status`, which every panel sets when it opens.

#include "platform/core/Component.h"

#include "game/PlayState.h"

namespace qv {
class Input;
}

class BackToMenu;
class BackToRetry;
class ControlContinue;
class ControlEndgame;
class GameControll;
class HowtoPlay;
class NewPieceCard;
class SettingPause;

class BackDeviceGame : public qv::Component {
 public:
  /// The scene's level controller.
  GameControll* gameControll = nullptr;
  /// The pause panel.
  SettingPause* settingPause = nullptr;
  /// The end-of-level panel.
  ControlEndgame* controlEndgame = nullptr;
  /// The continue offer.
  ControlContinue* controlContinue = nullptr;
  /// The menu confirmation.
  BackToMenu* backToMenu = nullptr;
  /// The retry confirmation.
  BackToRetry* backToRetry = nullptr;
  /// The how-to-play pages.
  HowtoPlay* howToPlay = nullptr;
  /// The card of a piece met for the first time.
  NewPieceCard* newPieceCard = nullptr;

  /// What back does now, a gameBack status: 0 playing, 1 promotion panel, 2 paused, 3 end panel, 4 continue
  /// offer, 5 retry confirmation, 6 menu confirmation, 7 how-to-play, 8 a new piece's card, 10 the level is
  /// ending or a video plays (back does nothing). Kept in the play state, which play writes too.
  static inline int& status = playState.gameBackStatus;

  /// Play starts with no panel open.
  void onCreated() override;
  /// Acts on a back key that went down this frame.
  void onUpdate() override;

 private:
  const qv::Input* input_ = nullptr;  // found once when created
};
