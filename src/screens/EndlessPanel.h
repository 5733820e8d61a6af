#pragma once
// The end-of-level panel as it closes an endless run: the turns survived large where the stars stand, the
// chained score, the best or "NEW BEST!", and retry (a new run) beside the menu.

class ControlEndgame;
class GameControll;

/// Fills `panel` for the end of `game`'s endless run and reports the run's end.
void showRunEnd(ControlEndgame& panel, GameControll& game);
