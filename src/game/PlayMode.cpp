#include "game/PlayMode.h"

#include "platform/core/ResetRegistry.h"

PlayMode playMode;

namespace {
qv::ResetOnNewRun resetPlayMode{[] { playMode = PlayMode(); }};
}  // namespace

const char* PlayMode::name() const {
  switch (kind) {
    case Kind::endless: return "endless";
    case Kind::daily: return "daily";
    default: return "levels";
  }
}
