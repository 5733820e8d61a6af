#pragma once
// The rating prompt: a small panel asking the player to rate the game, with a rate button (ReviewWindow)
// and Not now. Each scene that can show it has its own; the first one alive is the `instance`.

#include "platform/core/Component.h"

namespace qv {
class SceneObject;
}

class ReviewClickWindow : public qv::Component {
 public:
  /// The first prompt created; the menu and the level's end reach it here.
  static ReviewClickWindow* instance;

  /// The prompt's panel, hidden until it opens.
  qv::SceneObject* panel = nullptr;

  /// Shows the prompt of `instance`; nothing while there is none.
  static void Open();
  /// Hides the prompt of `instance`: Not now, back and a rating all close it.
  static void Close();
  /// Whether the prompt of `instance` is up, so the back key closes it before anything else.
  static bool isShowing();

  /// The first prompt stays the instance until it goes.
  void onCreated() override;
  /// A prompt that goes hands the instance to the next copy made.
  void onDestroyed() override;
};
