// The one-time card for a piece the player meets for the first time.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/NewPieceCard.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

constexpr int kTriangle = 3;
constexpr int kRotator = 24;

class NewPieceCardTest : public ::testing::Test {
 protected:
  void SetUp() override { h.writeBallCounts("5\n5\n5"); }
  bool cardOpen() { return h.engine().findIncludingInactive("panelNewPiece")->activeSelf(); }
  std::string cardName() { return h.component<UiLabel>("txtNewPieceName").text(); }
  void gotIt() {
    h.engine().find("ButtonGotIt")->getComponent<Button>()->click();
    h.step(2);
  }

  GameHarness h;
};

TEST_F(NewPieceCardTest, EachNewPieceOpensItsCardOnceOneAtATime) {
  h.writeLevel(1, levelText({{40, {kTriangle, 3}}, {50, {kRotator, 0}}, {60, {1, 3}}}, 81));
  h.writeLevel(2, levelText({{41, {kTriangle, 4}}, {61, {1, 3}}}, 81));
  h.startGame(1);
  h.step(2);
  ASSERT_TRUE(cardOpen());
  EXPECT_EQ(cardName(), "TRIANGLE");
  gotIt();
  ASSERT_TRUE(cardOpen()) << "the rotator's card comes next";
  EXPECT_EQ(cardName(), "ROTATOR");
  gotIt();
  EXPECT_FALSE(cardOpen());

  h.restart();
  h.startGame(2);
  h.step(2);
  EXPECT_FALSE(cardOpen()) << "a piece already met has no card";
}

TEST_F(NewPieceCardTest, TheBackKeyClosesTheCardInsteadOfPausingTheGameUnderIt) {
  h.writeLevel(1, levelText({{40, {kTriangle, 3}}, {60, {1, 3}}}, 81));
  h.startGame(1);
  h.step(2);
  ASSERT_TRUE(cardOpen());
  h.engine().system<Input>()->pushBackKey();
  h.step(2);
  EXPECT_FALSE(cardOpen());
  EXPECT_FALSE(h.engine().findIncludingInactive("panelPause")->activeSelf());
  EXPECT_EQ(h.engine().time().timeScale(), 1.0f);
  EXPECT_EQ(BackDeviceGame::status, 0) << "the next back key pauses";
}

TEST_F(NewPieceCardTest, PlainBlocksAndRowsStillToComeOpenNoCard) {
  // A triangle in the first row above the window: not on the board the player sees yet.
  h.writeLevel(1, levelText({{40, {1, 3}}, {85, {kTriangle, 3}}}, 90));
  h.startGame(1);
  h.step(2);
  EXPECT_FALSE(cardOpen());
  EXPECT_EQ(h.engine().prefs().getInt(NewPieceCard::kShownKey), 0);
}

}  // namespace
}  // namespace qv::test
