#pragma once
// The danger line under the board: a block that crosses it ends the level, with the continue offer when
// a video is ready and no continue was used in this attempt, else with the loss panel.

#include "platform/core/Component.h"

#include "game/PlayState.h"

namespace qv {
class SceneObject;
}

class CheckGameEndFail : public qv::Component {
 public:
  /// The continue-offer panel.
  qv::SceneObject* panelContinue = nullptr;
  /// The end-of-level panel.
  qv::SceneObject* panelEndgame = nullptr;
  /// The warning strip.
  qv::SceneObject* dangreous = nullptr;
  /// The continue has been used in this level attempt.
  static inline bool& checkWatchedVideos = playState.checkWatchedVideos;

  /// A block on the line: the saved game can no longer be resumed, then the offer or the loss.
  void onTriggerEnter(qv::Collider& other) override;

 private:
  qv::Routine showEndGameNextFrame();
};
