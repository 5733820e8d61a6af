/*
 * Only marks the piece as used, so that the inherited EndTurn empties its cell and removes it; an
 * untouched one stays.
 */
#include "pieces/ItemXoay.h"

void ItemXoay::BallEntered() { active = true; }
