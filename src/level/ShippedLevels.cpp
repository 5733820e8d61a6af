#include "level/ShippedLevels.h"

#include "level/LevelText.h"
#include "platform/assets/TextAssets.h"

#include <string>

int ShippedLevels::count(const qv::TextAssets& assets) {
  const auto ballStarting = assets.load("ball_starting");
  if (!ballStarting) return 0;
  const auto counts = qv::parseBallCounts(*ballStarting);
  int levels = 0;
  while (static_cast<std::size_t>(levels) < counts.size() && counts[static_cast<std::size_t>(levels)] &&
         assets.exists("mapdata" + std::to_string(levels + 1))) {
    ++levels;
  }
  return levels;
}
