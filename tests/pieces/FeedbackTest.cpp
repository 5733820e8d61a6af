// What a player sees of a volley: each broken block's points rising from it, the chain counter, the camera's
// shake after blasts, and the stage banner at a level's start.

#include "pieces/CameraShake.h"
#include "pieces/Item.h"
#include "pieces/StageBanner.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace qv::test {
namespace {

class FeedbackTest : public ::testing::Test {
 protected:
  // A level of `count` blocks of 1 in rows 4 and 5, away from the ball's first path.
  void start(int count, int level = 1) {
    std::map<int, std::pair<int, int>> cells;
    for (int i = 0; i < count; ++i) cells[36 + i] = {1, 1};
    for (int l = 1; l <= level; ++l) h.writeLevel(l, levelText(cells, 81));
    h.writeBallCounts("3\n3\n3");
    h.startGame(level);
    h.step(120);  // past the stage banner
  }
  // Breaks `count` blocks one after another while a volley flies.
  void breakBlocks(int count) {
    int broken = 0;
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
      for (SceneObject* piece : pool->children()) {
        Item* item = piece->getComponent<Item>();
        if (!item || !piece->activeInHierarchy() || broken == count) continue;
        item->TakeDamage();
        ++broken;
      }
    }
  }
  std::vector<std::string> risingPoints() {
    std::vector<std::string> shown;
    for (SceneObject* label : h.engine().findIncludingInactive("scorePopups")->children())
      if (label->activeSelf()) shown.push_back(label->getComponent<WorldText>()->text());
    return shown;
  }
  Vec3 cameraAt() { return h.object("Main Camera").transform().localPosition(); }

  GameHarness h;
};

TEST_F(FeedbackTest, EachBrokenBlockShowsItsPointsRisingFromItThenTheyGo) {
  start(3);
  shootAt(h.game(), {0, 0});
  breakBlocks(3);
  std::vector<std::string> shown = risingPoints();
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"+10", "+20", "+30"})) << "the chain's points, one label a block";
  const float startY = h.engine().findIncludingInactive("scorePopups")->children().front()->transform().position().y;
  h.step(10);
  EXPECT_GT(h.engine().findIncludingInactive("scorePopups")->children().front()->transform().position().y, startY);
  h.step(60);
  EXPECT_TRUE(risingPoints().empty()) << "gone within a second";
}

TEST_F(FeedbackTest, ALongChainReusesTheOldestLabelsInsteadOfMakingMore) {
  start(40);
  shootAt(h.game(), {0, 0});
  const std::size_t labels = h.engine().findIncludingInactive("scorePopups")->children().size();
  breakBlocks(40);
  EXPECT_EQ(h.engine().findIncludingInactive("scorePopups")->children().size(), labels);
  const std::vector<std::string> shown = risingPoints();
  EXPECT_EQ(shown.size(), labels);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "+400"), shown.end()) << "the newest points show";
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "+10"), shown.end()) << "the oldest made way";
}

TEST_F(FeedbackTest, TheChainCounterShowsFromTheFifthBlockAndGoesWithTheTurn) {
  start(8);
  shootAt(h.game(), {0, 0});
  const SceneObject& counter = *h.engine().findIncludingInactive("count");
  breakBlocks(4);
  h.step();
  EXPECT_FALSE(counter.activeSelf()) << "four blocks are no chain yet";
  breakBlocks(2);
  h.step();
  ASSERT_TRUE(counter.activeSelf());
  EXPECT_EQ(counter.getComponent<WorldText>()->text(), "CHAIN x6");
  h.game().EndTurn();
  h.step(60);
  EXPECT_FALSE(counter.activeSelf()) << "faded once the volley's turn ended";
}

TEST_F(FeedbackTest, BlastsShakeTheCameraHarderTogetherAndItComesBackToRest) {
  start(1);
  const Vec3 rest = cameraAt();
  const auto largestOffset = [&](int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      h.step();
      const Vec3 d = cameraAt() - rest;
      most = std::max(most, std::abs(d.x) + std::abs(d.y));
    }
    return most;
  };
  CameraShake::kick(0.3f);
  const float one = largestOffset(30);
  EXPECT_GT(one, 0.0f);
  EXPECT_EQ(cameraAt(), rest) << "back exactly where it stood";
  CameraShake::kick(0.3f);
  CameraShake::kick(0.3f);
  EXPECT_GT(largestOffset(30), one) << "two blasts together shake harder than one";
  EXPECT_EQ(cameraAt(), rest);
}

TEST_F(FeedbackTest, TheLevelOpensOnABannerNamingItsStage) {
  start(1, 3);
  h.game().StartPlay();
  h.step();
  const StageBanner* banner = nullptr;
  for (SceneObject* effect : ObjectPoolerManager::Instance->effectStartPooler->PooledObjects)
    if (effect->activeSelf()) banner = effect->getComponent<StageBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->title->text(), "STAGE 3");
}

}  // namespace
}  // namespace qv::test
