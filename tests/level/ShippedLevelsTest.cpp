#include "level/ShippedLevels.h"
#include "platform/assets/TextAssets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qv::test {
namespace {

struct ShippedCase {
  const char* name;
  const char* ballStarting;  // nullptr: no ball-count asset
  std::vector<int> texts;    // levels that have a level text
  int count;
};

class ShippedLevelsTest : public testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedLevelsTest, CountsTheLevelsWithABallCountAndALevelTextFromLevel1) {
  const ShippedCase& c = GetParam();
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "levels");
  if (c.ballStarting) assets.write("levels/ball_starting.txt", c.ballStarting);
  for (int level : c.texts) assets.write("levels/mapdata" + std::to_string(level) + ".txt", "1.1");
  EXPECT_EQ(ShippedLevels::count(TextAssets(assets.path())), c.count);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShippedLevelsTest,
                         testing::Values(ShippedCase{"allThere", "10\n12\n14", {1, 2, 3}, 3},
                                         ShippedCase{"trailingLineFeed", "10\n12\n", {1, 2, 3}, 2},
                                         ShippedCase{"moreTextsThanLines", "10\n12", {1, 2, 3, 4}, 2},
                                         ShippedCase{"aMissingTextEndsTheList", "10\n12\n14\n16", {1, 2, 4}, 2},
                                         ShippedCase{"anUnreadableCountEndsTheList", "10\nten\n14", {1, 2, 3}, 1},
                                         ShippedCase{"noBallCounts", nullptr, {1, 2}, 0}),
                         [](const testing::TestParamInfo<ShippedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv::test
