#pragma once
// A pop-up that sends the player to the game's store page by its market link.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class SceneObject;
}

class Redirect : public qv::Component {
 public:
  /// Whether the pop-up shows when its scene starts.
  bool show = false;
  /// The link its button opens.
  std::string gameURL = "market://details?id=com.Drovik.Quintavel";
  /// The pop-up, built above everything else on its scene, hidden until shown.
  qv::SceneObject* redirectPopUp = nullptr;

  /// Shows the pop-up when `show` is set.
  void onSceneStart() override;
  /// Opens `gameURL` with the URL opener.
  void Click();
};
