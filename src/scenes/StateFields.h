#pragma once
// The game's fields of the state line that --dump-state and the script's `dump` print.

namespace qv {
class Engine;
}

/// Adds the game's fields to the engine's state line.
void addGameStateFields(qv::Engine& engine);
