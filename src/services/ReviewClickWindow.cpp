#include "services/ReviewClickWindow.h"

#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"

ReviewClickWindow* ReviewClickWindow::instance = nullptr;

namespace {
qv::ResetOnNewRun resetInstance{[] { ReviewClickWindow::instance = nullptr; }};
}

void ReviewClickWindow::Open() {
  if (instance && instance->panel) instance->panel->setActive(true);
}

void ReviewClickWindow::Close() {
  if (instance && instance->panel) instance->panel->setActive(false);
}

bool ReviewClickWindow::isShowing() { return instance && instance->panel && instance->panel->activeSelf(); }

void ReviewClickWindow::onCreated() {
  if (!instance) instance = this;
}

// Another copy already alive does not take over, because onCreated sets the pointer.
void ReviewClickWindow::onDestroyed() {
  if (instance == this) instance = nullptr;
}
