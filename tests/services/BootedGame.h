#pragma once
// Boots a test run as the application does: scene 0 with the run-long ad object, whose loading panel
// brings in the game scene; returns once the level has started.

#include "play/GameControll.h"
#include "scenes/Game.h"
#include "support/GameHarness.h"

namespace qv::test {

/// Installs the game with `level` chosen, loads the boot scene and runs until the game scene has started.
inline bool bootGame(GameHarness& h, int level) {
  installGame(h.engine(), GameLaunch{level, std::nullopt});
  h.engine().loadScene(0);
  if (!h.stepUntil([] { return GameControll::instane != nullptr; }, 10)) return false;
  h.step();
  return true;
}

}  // namespace qv::test
