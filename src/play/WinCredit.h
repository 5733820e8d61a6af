#pragma once
// The report of a won level: its stars go to the store and the win is reported, once an attempt.

class GameControll;

/// Records the stars of `game`'s won level, then reports the win unless this attempt reported it already.
void recordStarsAndReport(GameControll& game);
/// Reports the win of the attempt being played unless it was reported already.
void reportWinOnce();
