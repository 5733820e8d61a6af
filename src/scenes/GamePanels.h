#pragma once
// The game scene's panels and what opens them: the pause button and the pause panel, the continue offer,
// the end-of-level panel, the danger line's check, the back key's references and the video controller.

namespace qv {
class Engine;
}
class GameArt;
class GameControll;

/// Builds the panels on a canvas of their own above the play screen and hands them to `game`.
void buildGamePanels(qv::Engine& e, const GameArt& art, GameControll& game);
