#pragma once
// The level's answer to an earned continue: it pays only the lost attempt on screen that has not used its
// continue (its offer or its loss panel shown) and, when the claim says so, that asked for the reward.

struct ContinueClaim;
class GameControll;

/// Answers `claim` for `game`: continues the lost attempt, or says in the claim why not.
void answerContinue(GameControll& game, ContinueClaim& claim);
