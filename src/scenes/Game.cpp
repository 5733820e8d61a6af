#include "scenes/Game.h"

#include "platform/core/Engine.h"

void installGame(qv::Engine& engine, const GameLaunch&) {
  // Scene 0 boots, 1 plays, 2 is the menu.
  engine.registerScene(0, [](qv::Engine& e) { e.loadScene(1); });
  engine.registerScene(1, [](qv::Engine&) {});
  engine.registerScene(2, [](qv::Engine&) {});
}
