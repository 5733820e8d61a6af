#pragma once
// The main menu: its buttons' handlers and what the menu does when it opens.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class SceneObject;
}

class StartGame : public qv::Component {
 public:
  /// The link the more-games button opens (the setting "urlMoregame").
  std::string urlMoregame;
  /// The quit confirmation (carries OutGame).
  qv::SceneObject* panelOutGame = nullptr;
  /// The loading panel (carries Loading).
  qv::SceneObject* panelLoading = nullptr;

  /// Full screen, the loading panel hidden, the map's unlocked level read from the store.
  void onCreated() override;

  /// Play: the button sound; the scene opens the level map.
  void ButtonClassic();
  /// Play on: the button sound; the scene starts the current level.
  void ButtonBall();
  /// The leaderboard screen.
  void OpenLeaderboards();
  /// Back key status 2, then the more-games link.
  void ButtonMoreGame();
  /// The rating prompt.
  void ButtonRate();
  /// The button sound, back key status 1 and the quit confirmation.
  void ButtonOutGame();

  /// Whether the loading panel is up: the menu then ignores its buttons and the back key.
  bool loading() const;
};
