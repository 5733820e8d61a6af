#pragma once
// The menu scene: the main menu with its title, Play, the level map, settings with the sound switch,
// leaderboard, rating and more-games buttons, the quit confirmation and the loading panel.

namespace qv {
class Engine;
}

/// Builds the menu scene.
void buildMenuScene(qv::Engine& e);
