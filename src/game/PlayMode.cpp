#include "game/PlayMode.h"

const char* PlayMode::name() const {
  switch (kind) {
    case Kind::endless: return "endless";
    case Kind::daily: return "daily";
    default: return "levels";
  }
}
