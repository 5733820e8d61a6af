#include "screens/ControlEndgame.h"

#include "platform/core/ResetRegistry.h"

bool ControlEndgame::win = false;

namespace {
qv::ResetOnNewRun resetWin{[] { ControlEndgame::win = false; }};
}
