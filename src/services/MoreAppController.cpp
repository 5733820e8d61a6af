#include "services/MoreAppController.h"

#include "platform/core/ResetRegistry.h"

MoreAppController* MoreAppController::instance = nullptr;

namespace {
qv::ResetOnNewRun resetInstance{[] { MoreAppController::instance = nullptr; }};
}

// Nothing to promote until the feed is loaded, so the panel never opens yet.
bool MoreAppController::ShowSmartMoreApp() { return false; }

void MoreAppController::HideSmartMoreApp() {}
