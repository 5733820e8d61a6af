// Score and stars of the play screen.

#include "level/GameControll.h"

// The score, its maximum and the star bar come with the score screen; until then a break scores nothing.
void GameControll::CalculateScore() {}
void GameControll::CalculateMaxScore() {}
void GameControll::SetStar() {}
