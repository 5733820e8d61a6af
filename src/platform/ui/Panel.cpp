/*
 * Registers the panel with the UI system, when there is one, for as long as it is enabled.
 */
#include "platform/ui/Panel.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace qv {

void Panel::onEnabled() {
  if (auto* ui = engine().system<UiSystem>()) ui->addPanel(*this);
}

void Panel::onDisabled() {
  if (auto* ui = engine().system<UiSystem>()) ui->removePanel(*this);
}

}  // namespace qv
