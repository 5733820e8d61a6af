#include "game/GameEvents.h"

#include "platform/core/ResetRegistry.h"

GameEvents gameEvents;

namespace {
qv::ResetOnNewRun resetEvents{[] {
  gameEvents.ballComeBack.clear();
  gameEvents.x2.clear();
  gameEvents.endTurn.clear();
  gameEvents.blockHit.clear();
  gameEvents.blockBroken.clear();
  gameEvents.continueEarned.clear();
}};
}  // namespace
