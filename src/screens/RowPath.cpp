#include "screens/RowPath.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelRow.h"

#include <algorithm>

void RowPath::show(int r, int levelUnlock, int levelCount) {
  for (int c = 0; c < static_cast<int>(gaps.size()); ++c) {
    const int towards = std::max(LevelRow::levelAt(r, c), LevelRow::levelAt(r, c + 1));
    showStretch(gaps[static_cast<std::size_t>(c)], towards <= levelCount, towards, levelUnlock);
  }
  // The row's last level in play order stands on the right of an even row, on the left of an odd one.
  const int next = LevelRow::kLevelsPerRow * (r + 1) + 1;
  const bool right = r % 2 == 0;
  showStretch(turns[0], !right && next <= levelCount, next, levelUnlock);
  showStretch(turns[1], right && next <= levelCount, next, levelUnlock);
}

void RowPath::showStretch(const std::vector<qv::UiImage*>& dots, bool shown, int towards, int levelUnlock) {
  for (qv::UiImage* dot : dots) {
    dot->object().setActive(shown);
    dot->setColor(towards <= levelUnlock ? lit : unlit);
  }
}
