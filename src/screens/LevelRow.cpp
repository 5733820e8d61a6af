#include "screens/LevelRow.h"

#include "screens/SelectLevel.h"

int LevelRow::levelAt(int r, int k) {
  const int base = kLevelsPerRow * r;
  return r % 2 == 0 ? base + 1 + k : base + kLevelsPerRow - k;
}

void LevelRow::refill(int r) {
  for (int k = 0; k < static_cast<int>(selectLevel.size()); ++k) {
    if (SelectLevel* button = selectLevel[static_cast<std::size_t>(k)]) button->SetData(levelAt(r, k));
  }
}
