// Draws the game scene's panels as a player meets them and writes each picture to the build folder
// (end-win-3.png and end-win-1.png two seconds after the panel opens, end-loss.png, offer.png half way
// through the countdown, pause.png), for looking at. The checks keep the pictures honest: the stars lit
// are the stars earned, a loss is red with a retry and no star, the ring empties, the pause dims the board.

#include "pieces/Item.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/TestPrograms.h"
#include "support/VideoSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace qv::test {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSecond = 60;

bool isGold(const Rgba8& p) { return p.r > 180 && p.g > 130 && p.g < p.r && p.b < 90; }
bool isRed(const Rgba8& p) { return p.r > 170 && p.g < 110 && p.b < 110; }
bool isOrange(const Rgba8& p) { return p.r > 200 && p.g > 100 && p.g < 170 && p.b < 80; }
int luminance(const Rgba8& p) { return p.r + p.g + p.b; }

// Pixels of a band of the picture that pass `test`.
int count(const Image& shot, int top, int bottom, const std::function<bool(const Rgba8&)>& test) {
  int found = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < shot.width(); ++x) found += test(shot.at(x, y));
  }
  return found;
}

// The end panel's headline, its stars (the middle one larger) and its main button, in output pixels.
constexpr int kHeadlineTop = 185, kHeadlineBottom = 245;
constexpr int kStarsTop = 350, kStarsBottom = 470;
constexpr int kStarX[3] = {153, 270, 387};
constexpr int kStarHalfWidth = 40;
constexpr int kButtonTop = 550, kButtonBottom = 620;
// The countdown ring of the offer.
constexpr int kRingTop = 330, kRingBottom = 530;

// Whether the end panel's star `i` shows gold.
bool starLit(const Image& shot, int i) {
  int gold = 0;
  for (int y = kStarsTop; y < kStarsBottom; ++y) {
    for (int x = kStarX[i] - kStarHalfWidth; x < kStarX[i] + kStarHalfWidth; ++x) gold += isGold(shot.at(x, y));
  }
  return gold > 500;
}

class PanelsLookTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    h.engine().system<RenderSystem>()->setBackend(&backend);
    h.writeBallCounts("12");
  }

  // Level 1: a row of blocks at `row`, played from its start.
  void play(int row) {
    std::map<int, std::pair<int, int>> cells;
    for (int c = 2; c < 7; ++c) cells[9 * row + c] = {1, 3 + c};
    h.writeLevel(1, levelText(cells, 81));
    h.startGame(1);
    h.step();
  }

  // Breaks every block and ends the turn with `stars` earned: the win panel opens.
  void win(int stars) {
    for (SceneObject* piece : ObjectPoolerManager::Instance->squarePooler->PooledObjects) {
      Item* item = piece->getComponent<Item>();
      while (piece->activeInHierarchy()) item->TakeDamage();
    }
    h.step();
    h.game().star = stars;
    h.game().EndTurn();
    h.step();
  }

  // Ends the turn on a board whose lowest row then crosses the danger line.
  void lose(bool videoReady) {
    useVideo(h.engine(), videoReady);
    h.game().EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return h.game().panelEndgame->activeSelf() || h.game().panelContinue->activeSelf(); },
                            2 * kSecond));
  }

  Image shoot(const std::string& name) {
    const auto file = std::filesystem::path(QUINTAVEL_BINARY).parent_path() / name;
    EXPECT_TRUE(h.engine().system<RenderSystem>()->screenshot(file));
    return PngFile::read(file);
  }

  HeadlessBackend backend{{kWidth, kHeight}};
  GameHarness h;
};

TEST_P(PanelsLookTest, AWinShowsAGoldHeadlineAndTheStarsEarnedTwoSecondsAfterItOpens) {
  const int stars = GetParam();
  play(4);
  win(stars);
  h.step(2 * kSecond);
  const Image shot = shoot("end-win-" + std::to_string(stars) + ".png");
  EXPECT_GT(count(shot, kHeadlineTop, kHeadlineBottom, isGold), 5000);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(starLit(shot, i), i < stars) << "star " << i;
}

INSTANTIATE_TEST_SUITE_P(Stars, PanelsLookTest, ::testing::Values(3, 1));

TEST_F(PanelsLookTest, ALossIsRedWithARetryAndNoStar) {
  play(0);
  lose(false);
  h.step(2 * kSecond);
  const Image shot = shoot("end-loss.png");
  EXPECT_GT(count(shot, kHeadlineTop, kHeadlineBottom, isRed), 2000);
  EXPECT_GT(count(shot, kButtonTop, kButtonBottom, isOrange), 2000) << "the retry button";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(starLit(shot, i)) << "star " << i;
}

TEST_F(PanelsLookTest, TheOfferRingEmptiesAsTheSecondsRunOut) {
  play(0);
  lose(true);
  const int full = count(shoot("offer-start.png"), kRingTop, kRingBottom, isGold);
  h.step(4 * kSecond);
  const int half = count(shoot("offer.png"), kRingTop, kRingBottom, isGold);
  EXPECT_GT(full, 1000);
  EXPECT_NEAR(half, full / 2.0, full / 8.0);
}

TEST_F(PanelsLookTest, ThePauseDimsTheBoard) {
  play(4);
  const Image playing = shoot("playing.png");
  h.game().ButtonPause();
  h.step();
  const Image paused = shoot("pause.png");
  // The slider's handle under the board, in both pictures.
  const Rgba8 before = playing.at(270, 885);
  const Rgba8 after = paused.at(270, 885);
  EXPECT_LT(luminance(after) * 2, luminance(before));
}

}  // namespace
}  // namespace qv::test
