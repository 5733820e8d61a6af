#include "screens/BackDeviceGame.h"

#include "platform/core/ResetRegistry.h"

int BackDeviceGame::status = 0;

namespace {
qv::ResetOnNewRun resetStatus{[] { BackDeviceGame::status = 0; }};
}
