#pragma once
// The main menu's device back key: it closes the panel on top, as a phone's back key does; on the bare menu
// it asks whether to quit. `status` tells it about the quit confirmation and the more-games link.

#include "platform/core/Component.h"

#include <utility>
#include <vector>

namespace qv {
class Button;
class Input;
class SceneObject;
class UiSystem;
}  // namespace qv

class OutGame;
class StartGame;

class BackDeviceStart : public qv::Component {
 public:
  /// The main menu.
  StartGame* startGame = nullptr;
  /// The quit confirmation.
  OutGame* outGame = nullptr;

  /// What back does now, a menuBack status: 0 menu idle, 1 quit confirmation open, 2 the more-games link or
  /// the promotion panel was opened.
  static int status;

  /// The menu opens idle.
  void onCreated() override;
  /// Acts on a back key that went down this frame, unless the loading panel is up.
  void onUpdate() override;

  /// Lets the back key close `panel` by clicking `close`, as a tap on it would.
  void closesWith(const qv::SceneObject& panel, qv::Button& close) { closers_.emplace_back(&panel, &close); }

 private:
  /// Clicks the close button of the panel opened last, if it has one; false when there is none.
  bool closeTopmostPanel() const;
  /// Whether any panel covers the menu.
  bool anyPanelOpen() const;

  const qv::Input* input_ = nullptr;  // found once when created
  const qv::UiSystem* ui_ = nullptr;
  std::vector<std::pair<const qv::SceneObject*, qv::Button*>> closers_;
};
