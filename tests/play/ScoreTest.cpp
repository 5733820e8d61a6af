#include "pieces/EffectStar.h"
#include "pieces/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using qv::test::levelText;

// A level of `blocks` one-hit squares on list indices 0, 1, ...
std::string oneHitBlocks(int blocks) {
  std::map<int, std::pair<int, int>> cells;
  for (int i = 0; i < blocks; ++i) cells[i] = {1, 1};
  return levelText(cells, 81);
}

bool lit(const EffectStar& star) { return star.img->sprite().uv.u0 == star.starOn.uv.u0; }

class ScoreTest : public ::testing::Test {
 protected:
  void start(int level, const std::string& text) {
    h.writeBallCounts("10\n10\n10\n10\n10\n10\n10");
    h.writeLevel(level, text);
    h.startGame(level);
  }
  std::vector<Item*> blocks() {
    std::vector<Item*> out;
    for (qv::SceneObject* o : ObjectPoolerManager::Instance->squarePooler->PooledObjects) {
      if (o->activeInHierarchy()) out.push_back(o->getComponent<Item>());
    }
    return out;
  }
  qv::test::GameHarness h;
};

TEST_F(ScoreTest, EachBlockOfAVolleyEarnsTenMoreThanTheOneBefore) {
  start(6, oneHitBlocks(4));
  GameControll& g = h.game();
  g.score = 30;      // earned in an earlier volley
  g.baseScore = 10;  // as the aim sets it
  for (Item* block : blocks()) block->TakeDamage();
  EXPECT_EQ(g.score, 130);
  EXPECT_EQ(g.baseScore, 50);
  EXPECT_EQ(g.txtScore->text(), "130");
}

TEST_F(ScoreTest, MaximaAndSecondStarThresholds) {
  start(1, oneHitBlocks(1));
  GameControll& g = h.game();
  struct Case {
    int level;
    int codes;
    int maxScore;
    int secondStar;
  };
  const Case cases[] = {
      {1, 0, 30, 21},
      {2, 0, 60, 42},
      {3, 0, 270, 189},
      {4, 0, 550, 385},
      {5, 0, 780, 546},
      // From level 6 on, 2·(J − 2) codes give J = x = codes / 2 + 2.
      {6, 0, 30, 21},
      {6, 2, 60, 42},
      {6, 4, 100, 70},
      {7, 6, 150, 105},
      {8, 8, 210, 147},
      {9, 10, 280, 196},
      {9, 12, 360, 252},
      {9, 14, 450, 315},
      {9, 16, 550, 385},
      {30, 18, 660, 462},
      {6, 9, 280, 196},
      {7, 10, 280, 196},
      {10, 20, 780, 546},
      {0, 5, 0, 0},  // no level: no maximum
  };
  for (const Case& c : cases) {
    GameControll::levelPlaying = c.level;
    g.totalBricks = c.codes;
    g.CalculateMaxScore();
    EXPECT_EQ(g.maxScore, c.maxScore) << c.level << " " << c.codes;
    if (c.maxScore == 0) continue;
    g.star = 0;
    g.score = c.secondStar - 1;
    g.SetStar();
    EXPECT_EQ(g.star, 1) << c.level << " " << c.codes;
    g.score = c.secondStar;
    g.SetStar();
    EXPECT_EQ(g.star, 2) << c.level << " " << c.codes;
    g.score = c.maxScore;
    g.SetStar();
    EXPECT_EQ(g.star, 3) << c.level << " " << c.codes;
  }
}

TEST_F(ScoreTest, LevelStartCountsTheCodesOfItsText) {
  struct Case {
    int level;
    int codes;
  };
  for (const Case c : {Case{6, 9}, Case{7, 10}}) {
    qv::test::GameHarness run;
    run.writeBallCounts("10\n10\n10\n10\n10\n10\n10");
    run.writeLevel(c.level, oneHitBlocks(c.codes));
    run.startGame(c.level);
    EXPECT_EQ(run.game().maxScore, 280) << c.level;
    EXPECT_EQ(run.game().score, 0);
    EXPECT_EQ(run.game().star, 0);
  }
}

TEST_F(ScoreTest, LevelOnesSecondBlockLightsStarsTwoAndThreeInOneCall) {
  start(1, oneHitBlocks(2));
  GameControll& g = h.game();
  EXPECT_FALSE(lit(*g.effectStar1));
  g.baseScore = 10;
  const auto placed = blocks();
  placed[0]->TakeDamage();
  EXPECT_EQ(g.star, 1);
  EXPECT_TRUE(lit(*g.effectStar1));
  EXPECT_FALSE(lit(*g.effectStar2));
  // The first star sets the bar to 0.05 and the bar's first step runs at once.
  EXPECT_GT(g.imgRunStar->fillAmount(), 0.05f);
  EXPECT_LT(g.imgRunStar->fillAmount(), 0.06f);
  placed[1]->TakeDamage();
  EXPECT_EQ(g.score, 30);
  EXPECT_EQ(g.star, 3);
  EXPECT_TRUE(lit(*g.effectStar2));
  EXPECT_TRUE(lit(*g.effectStar3));
  EXPECT_FALSE(g.effectStar3->end2);  // hopping
}

TEST_F(ScoreTest, TheBarEasesTowardTheScoreAndStaysFullAboveTheMaximum) {
  start(1, oneHitBlocks(1));
  GameControll& g = h.game();
  g.score = 60;  // twice level 1's maximum
  g.SetStar();
  EXPECT_FLOAT_EQ(g.ratioScore, 2.0f);
  h.step();
  const float early = g.imgRunStar->fillAmount();
  EXPECT_GT(early, 0.05f);
  EXPECT_LT(early, 0.5f);
  h.step(600);
  EXPECT_FLOAT_EQ(g.imgRunStar->fillAmount(), 1.0f);
}

TEST_F(ScoreTest, AZeroScoreDarkensEveryStarAndLeavesTheBarEmpty) {
  start(1, oneHitBlocks(1));
  GameControll& g = h.game();
  g.score = 30;
  g.SetStar();
  h.step(30);
  g.stopAllRoutines();  // as a level start does
  g.score = 0;
  g.star = 0;
  g.imgRunStar->setFillAmount(0);
  g.SetStar();
  h.step(30);
  for (const EffectStar* star : {g.effectStar1, g.effectStar2, g.effectStar3}) EXPECT_FALSE(lit(*star));
  EXPECT_FLOAT_EQ(g.imgRunStar->fillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(g.setFillAmountOneStar, 0.0f);
  EXPECT_EQ(g.txtScore->text(), "0");
}

}  // namespace
