// The leaderboard button's service with the desktop leaderboard and its panels, driven as a player would:
// taps on the named buttons, the back key, and 5 s of play time for the uploads.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/services/DesktopLeaderboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "scenes/LeaderboardPanels.h"
#include "services/GooglePlayServices.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qv::test {
namespace {

using nlohmann::json;

constexpr int kMenu = 7;
// Five seconds at 60 frames each, and two frames over so that an upload due exactly at the end has
// landed.
constexpr int kUploadFrames = 5 * 60 + 2;

// Stands for the scene's own back-key reader: counts the presses it sees.
class BackProbe : public Component {
 public:
  void onUpdate() override {
    const auto* input = engine().system<Input>();
    // A press that a panel takes for itself is not visible here, so the count shows whether the
    // key got through to the scene.
    if (input && input->backKeyDown()) ++presses;
  }
  int presses = 0;
};

class LeaderboardTest : public ::testing::Test {
 protected:
  // The settings give the board's id and the player's name; the sign-in prompt shows that name and
  // the posted entry carries it.
  LeaderboardTest() : h(1, R"({"leaderboard.id": "levels", "leaderboard.playerName": "Ann"})") {}
  void SetUp() override {
    h.writeBallCounts("10\n12\n14");
    for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{40, {1, 3}}}, 81));
    // Leaves levelPlaying at 2 before the menu opens, and this is the score that the tests expect
    // Ann to post.
    openMenuAfterPlaying(2);
  }
  // Plays `level` in the game scene (the run's first), then opens the menu with the leaderboard button.
  void openMenuAfterPlaying(int level) {
    h.startGame(level);
    openMenu();
  }
  void openMenu() {
    // Runs on each menu load, so every menu has a new probe whose count begins at 0.
    h.loadScene(kMenu, [](Engine& e) {
      buildLeaderboardPanels(e);
      e.createObject("BackProbe").addComponent<BackProbe>();
    });
    h.step();
  }
  // Leaves the menu; the steps let the scene change take place, which destroys the menu's objects.
  void openGame() {
    h.engine().loadScene(1);
    h.step(2);
  }
  // Calls the service as the menu's button would, then steps a frame so that a panel it opens can
  // appear in the snapshot.
  void tap() {
    ASSERT_NE(GooglePlayServices::instance, nullptr);
    GooglePlayServices::instance->ShowLeaderboardsUI();
    h.step();
  }
  void click(const char* name) {
    SceneObject* button = h.engine().find(name);
    // A null result is reported as not shown, so a hidden panel's button fails here instead of
    // being clicked out of sight.
    ASSERT_NE(button, nullptr) << name << " is not shown";
    // Also fails when the button refuses the click, so later checks do not run on a press that had
    // no effect.
    ASSERT_TRUE(button->getComponent<Button>()->click()) << name;
    h.step();
  }
  void back() {
    h.engine().system<Input>()->pushBackKey();
    h.step();
  }
  // Asks the state snapshot, not the scene objects, so the panel's own reporting of itself is
  // tested too.
  bool shown(const char* panel) {
    const json panels = h.engine().state().snapshot().at("panels");
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
  }
  json state(const char* field) { return h.engine().state().snapshot().at(field); }
  DesktopLeaderboard& service() { return *h.engine().system<DesktopLeaderboard>(); }
  int probed() { return h.object("BackProbe").getComponent<BackProbe>()->presses; }
  std::string label(const char* name) { return h.object(name).getComponent<UiLabel>()->text(); }

  GameHarness h;
};

// The first tap ends in a sign-in and does not go on to the board. The score waits for the upload
// delay, so the list is still empty straight after accepting, and the second tap finds one entry.
TEST_F(LeaderboardTest, TheFirstTapSignsInAndPostsTheLevelFiveSecondsLaterAndTheSecondShowsTheBoard) {
  EXPECT_EQ(state("signedIn"), false);
  tap();
  EXPECT_FALSE(shown("LeaderboardScreen"));
  ASSERT_TRUE(shown("SignInPanel"));
  EXPECT_EQ(label("txtSignIn"), "Sign in as Ann");
  click("SignInAccept");
  EXPECT_FALSE(shown("SignInPanel"));
  EXPECT_EQ(state("signedIn"), true);
  EXPECT_EQ(state("leaderboard"), json::array()) << "posted only after 5 s";

  h.step(kUploadFrames);
  EXPECT_EQ(state("leaderboard"), (json{{{"name", "Ann"}, {"score", 2}}}));

  tap();
  ASSERT_TRUE(shown("LeaderboardScreen"));
  EXPECT_FALSE(shown("SignInPanel"));
  EXPECT_EQ(label("txtRank1"), "1");
  EXPECT_EQ(label("txtName1"), "Ann");
  EXPECT_EQ(label("txtLevel1"), "2");
  // The row object exists without an entry to show and is expected to be inactive.
  EXPECT_FALSE(h.object("leaderboardRow2").activeSelf());
}

TEST_F(LeaderboardTest, TheScoreIsTheLevelPlayedNotTheGameScore) {
  tap();
  click("SignInAccept");
  h.step(kUploadFrames);
  // Set by hand, since levels above 3 have no file in this fixture. The tap has to read the value
  // afresh, so 14 replaces the 2 posted earlier.
  GameControll::levelPlaying = 14;  // as after playing level 14 and coming back to the menu
  tap();
  h.step(kUploadFrames);
  EXPECT_EQ(state("leaderboard"), (json{{{"name", "Ann"}, {"score", 14}}}));
}

TEST_F(LeaderboardTest, ADeclinedSignInPostsNothingAndTheNextTapAsksAgain) {
  tap();
  click("SignInDecline");
  EXPECT_EQ(state("signedIn"), false);
  h.step(kUploadFrames);
  EXPECT_EQ(state("leaderboard"), json::array());
  tap();
  EXPECT_TRUE(shown("SignInPanel"));
  EXPECT_FALSE(shown("LeaderboardScreen"));
}

TEST_F(LeaderboardTest, LaterRunsStartSignedOutAndSignInWithoutAsking) {
  tap();
  click("SignInAccept");
  // Restarts before the five seconds are over, so the first run posts nothing and the 3 seen at
  // the end belongs to the second run.
  h.restart();
  openMenuAfterPlaying(3);
  EXPECT_EQ(state("signedIn"), false);
  tap();
  // The consent is remembered between runs but the signed-in state is not: the tap signs in at
  // once, with no prompt.
  EXPECT_FALSE(shown("SignInPanel"));
  EXPECT_EQ(state("signedIn"), true);
  h.step(kUploadFrames);
  EXPECT_EQ(state("leaderboard"), (json{{{"name", "Ann"}, {"score", 3}}}));
}

TEST_F(LeaderboardTest, AnotherNameIsAskedAgain) {
  tap();
  click("SignInAccept");
  // The remembered consent belongs to Ann's name, so a new name in the settings brings the prompt
  // back.
  h.setSettings(R"({"leaderboard.id": "levels", "leaderboard.playerName": "Bob"})");
  h.restart();
  openMenuAfterPlaying(3);
  tap();
  ASSERT_TRUE(shown("SignInPanel"));
  EXPECT_EQ(label("txtSignIn"), "Sign in as Bob");
}

TEST_F(LeaderboardTest, LeavingTheMenuWithinFiveSecondsDropsTheUploads) {
  tap();
  click("SignInAccept");
  // Well short of the five seconds, so the upload is still pending when the menu goes. The frames
  // after that would be enough for it to land if it had survived.
  h.step(60);
  openGame();
  h.step(kUploadFrames);
  EXPECT_EQ(state("leaderboard"), json::array());
}

TEST_F(LeaderboardTest, TheBoardClosesByItsButtonOrByBackAndBackDoesNothingElse) {
  tap();
  click("SignInAccept");
  // Both ways of closing run in the same menu, so the probe's count covers them together.
  for (const bool byBack : {false, true}) {
    SCOPED_TRACE(byBack ? "back" : "button");
    tap();
    ASSERT_TRUE(shown("LeaderboardScreen"));
    if (byBack) {
      back();
    } else {
      click("LeaderboardClose");
    }
    EXPECT_FALSE(shown("LeaderboardScreen"));
    EXPECT_FALSE(shown("SignInPanel"));
  }
  EXPECT_EQ(probed(), 0) << "the scene saw a back key the board took";
  // Shows that the probe does work, which gives the zero above its meaning.
  back();
  EXPECT_EQ(probed(), 1) << "with the board closed the scene has its back key again";
}

TEST_F(LeaderboardTest, BackDeclinesTheSignInAndDoesNothingElse) {
  tap();
  // Back acts here as the decline button does, and the press must not reach the scene as well.
  back();
  EXPECT_FALSE(shown("SignInPanel"));
  EXPECT_EQ(state("signedIn"), false);
  EXPECT_EQ(probed(), 0);
}

TEST_F(LeaderboardTest, TheBoardRanksPlayersByLevelAndMarksTheOwnRow) {
  for (const auto& [name, level] : std::vector<std::pair<std::string, int>>{{"Cy", 9}, {"Dee", 1}}) {
    h.setSettings(json{{"leaderboard.id", "levels"}, {"leaderboard.playerName", name}}.dump());
    h.restart();
    openMenuAfterPlaying(1);
    GameControll::levelPlaying = level;
    tap();
    click("SignInAccept");
    h.step(kUploadFrames);
  }
  h.setSettings(R"({"leaderboard.id": "levels", "leaderboard.playerName": "Ann"})");
  h.restart();
  openMenuAfterPlaying(2);
  tap();
  click("SignInAccept");
  h.step(kUploadFrames);
  tap();
  EXPECT_EQ(state("leaderboard"),
            (json{{{"name", "Cy"}, {"score", 9}}, {{"name", "Ann"}, {"score", 2}}, {{"name", "Dee"}, {"score", 1}}}));
  const std::vector<std::string> names{label("txtName1"), label("txtName2"), label("txtName3")};
  EXPECT_EQ(names, (std::vector<std::string>{"Cy", "Ann", "Dee"}));
  EXPECT_EQ(label("txtRank2"), "2");
  EXPECT_NE(h.object("txtName2").getComponent<UiLabel>()->color().r,
            h.object("txtName1").getComponent<UiLabel>()->color().r)
      << "the player's own row stands out";
}

TEST_F(LeaderboardTest, TheInstanceIsClearedWithItsObjectSoTheNextMenuTakesOver) {
  GooglePlayServices* first = GooglePlayServices::instance;
  ASSERT_NE(first, nullptr);
  openGame();
  EXPECT_EQ(GooglePlayServices::instance, nullptr);
  openMenu();
  ASSERT_NE(GooglePlayServices::instance, nullptr);
  // Compared with the component found in the new scene and not with first, because a new object
  // may be given the address of the old one.
  EXPECT_EQ(GooglePlayServices::instance, h.object("GooglePlayServices").getComponent<GooglePlayServices>());
  tap();
  EXPECT_TRUE(shown("SignInPanel"));
}

TEST_F(LeaderboardTest, AScoreForAnotherBoardIsNotKept) {
  tap();
  click("SignInAccept");
  // The settings name the board "levels", so this id does not match. One frame is stepped, so the
  // level score posted by the sign-in is still waiting and cannot fill the list.
  GooglePlayServices::instance->AddScoreToLeaderboard("elsewhere", 5);
  h.step();
  EXPECT_EQ(state("leaderboard"), json::array());
}

}  // namespace
}  // namespace qv::test
