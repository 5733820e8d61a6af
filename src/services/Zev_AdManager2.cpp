#include "services/Zev_AdManager2.h"

#include "platform/core/ResetRegistry.h"

Zev_AdManager2* Zev_AdManager2::ads = nullptr;

namespace {
qv::ResetOnNewRun resetAds{[] { Zev_AdManager2::ads = nullptr; }};
}

// No network service is wired yet: the game behaves as offline.
bool Zev_AdManager2::IsInternetConnection() { return false; }
