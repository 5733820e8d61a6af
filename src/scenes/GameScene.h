#pragma once
// Scene 1: the board, its frame, the play screen's controls and labels, and the level controller.

namespace qv {
class Engine;
}

/// Builds the game scene's objects.
void buildGameScene(qv::Engine& engine);
