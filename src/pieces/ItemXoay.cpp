#include "pieces/ItemXoay.h"

void ItemXoay::ballEntered() { active = true; }
