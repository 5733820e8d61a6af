#pragma once
// The game's fields of the state line that --dump-state and the script's `dump` print.

namespace qv {
class StateDump;
}

/// Adds the game's fields to the state line.
void addGameStateFields(qv::StateDump& state);
