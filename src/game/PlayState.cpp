#include "game/PlayState.h"

#include "platform/core/ResetRegistry.h"

PlayState playState;

namespace {
qv::ResetOnNewRun resetPlayState{[] { playState = PlayState{}; }};
}
