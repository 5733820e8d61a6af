#pragma once
// The cross-promotion panel and its controller: one object that outlives scene loads, with a canvas of its
// own above every other panel.

namespace qv {
class Engine;
}
class GameArt;

/// Makes the controller and its panel, unless a run already has them.
void buildMoreApp(qv::Engine& e, const GameArt& art);
