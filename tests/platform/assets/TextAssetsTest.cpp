#include "platform/assets/TextAssets.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

class TextAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old sink is kept and put back in TearDown, because the new one captures this fixture.
    previous = setLogSink([this](std::string_view line) { logged.emplace_back(line); });
    dir.write("levels/mapdata1.txt", "1,0,2\n0,0,3\n");
    dir.write("secret.txt", "outside the levels folder");
  }
  void TearDown() override { setLogSink(std::move(previous)); }

  test::TempDir dir;
  // Must stay below dir, whose path it is built from.
  TextAssets assets{dir.path()};
  std::vector<std::string> logged;
  LogSink previous;
};

TEST_F(TextAssetsTest, LoadsTheLevelsFileOfThatName) {
  EXPECT_EQ(assets.load("mapdata1"), "1,0,2\n0,0,3\n");
  EXPECT_TRUE(assets.exists("mapdata1"));
  EXPECT_EQ(assets.folder(), dir.path());
}

TEST_F(TextAssetsTest, AByteOrderMarkIsNotPartOfTheText) {
  dir.write("levels/ball_starting.txt",
            "\xEF\xBB\xBF"
            "5\n6\n");
  EXPECT_EQ(assets.load("ball_starting"), "5\n6\n");
}

TEST_F(TextAssetsTest, AMissingAssetIsNothingAndQuiet) {
  dir.write("levels/folder.txt/inside.txt", "a folder named like an asset");
  for (const char* name : {"mapdata2", "folder", "MAPDATA1"}) {
    EXPECT_EQ(assets.load(name), std::nullopt) << name;
    EXPECT_FALSE(assets.exists(name)) << name;
  }
  EXPECT_TRUE(logged.empty());
}

TEST_F(TextAssetsTest, AnUnreadableOrOversizedAssetIsNothingWithALogLine) {
  dir.writeUnreadable("levels/mapdata2.txt");
  dir.write("levels/mapdata3.txt", std::string(TextAssets::kMaxBytes + 1, '1'));
  for (const char* name : {"mapdata2", "mapdata3"}) {
    logged.clear();
    EXPECT_EQ(assets.load(name), std::nullopt) << name;
    ASSERT_EQ(logged.size(), 1u) << name;
    EXPECT_NE(logged[0].find(std::string(name) + ".txt"), std::string::npos) << logged[0];
  }
}

TEST_F(TextAssetsTest, NamesThatCouldLeaveTheFolderAreRefusedWithALogLine) {
  for (const char* name :
       {"../secret", "levels/mapdata1", "mapdata1.txt", "", "map data1", "/etc/passwd", "mapdata1\n", "map\xC3\xA9"}) {
    logged.clear();
    EXPECT_EQ(assets.load(name), std::nullopt) << name;
    EXPECT_FALSE(assets.exists(name)) << name;
    EXPECT_EQ(logged.size(), 2u) << name;
  }
  EXPECT_TRUE(TextAssets::isValidName("mapdata_12-b"));
}

}  // namespace
}  // namespace qv
