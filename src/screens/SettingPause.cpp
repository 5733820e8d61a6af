#include "screens/SettingPause.h"

#include "platform/core/ResetRegistry.h"

bool SettingPause::sound = true;

namespace {
qv::ResetOnNewRun resetSound{[] { SettingPause::sound = true; }};
}
