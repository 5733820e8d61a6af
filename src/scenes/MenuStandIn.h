#pragma once
// Scene 2 until the main menu is built: the game's name and one button back into play.

namespace qv {
class Engine;
}

/// Builds the stand-in menu scene.
void buildMenuStandIn(qv::Engine& e);
