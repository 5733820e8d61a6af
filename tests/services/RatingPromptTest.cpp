#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiSystem.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/BackDeviceGame.h"
#include "screens/NewPieceCard.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qv::test {
namespace {

const std::string kLevel = levelText({{40, {1, 5}}, {76, {2, 9}}}, 81);

// The extra text goes in just before the closing brace, so it must start with a comma: `, "a": 1`
// gives {"networkReachable": true, "a": 1}.
std::string settings(bool networkReachable, const std::string& more = "") {
  return std::string(R"({"networkReachable": )") + (networkReachable ? "true" : "false") + more + "}";
}

// Presence in the UI system's list counts as shown; the name compared is that of the object
// carrying the panel.
bool panelShown(Engine& engine, const std::string& name) {
  const auto& panels = engine.system<UiSystem>()->panels();
  return std::any_of(panels.begin(), panels.end(), [&](const Panel* panel) { return panel->object().name() == name; });
}

// The object must carry a Button. A failed ASSERT leaves only this helper, not the test that
// called it. The closing step gives the click's effects a frame to show.
void click(GameHarness& h, const char* name) {
  SceneObject* object = h.engine().find(name);
  ASSERT_NE(object, nullptr) << name;
  ASSERT_TRUE(object->getComponent<Button>()->click()) << name;
  h.step();
}

// As the application starts: the boot scene (with the run-long ad manager that answers the network
// check), then its loading panel's load of the game scene.
void bootInto(GameHarness& h, int level) {
  installGame(h.engine(), GameLaunch{level, std::nullopt});
  h.engine().loadScene(0);
  ASSERT_TRUE(h.stepUntil([] { return GameControll::instane != nullptr; }, 600));
  h.step();  // the game scene's start
}

void writeLevels(GameHarness& h) {
  h.writeBallCounts("10\n10\n10\n10\n10\n10\n10\n10\n10\n10\n10\n10");
  // Levels go up to 12, the highest a table row starts, and share one board, so rows differ only
  // in level number and network.
  for (int level = 1; level <= 12; ++level) h.writeLevel(level, kLevel);
}

struct OnceCase {
  const char* name;
  bool network;      // the first run's network check
  int level;         // the level both runs start
  bool opensFirst;   // the prompt opens over the first run's board
  bool opensSecond;  // and over the second's, which has the network
};

class RatingPromptOnce : public ::testing::TestWithParam<OnceCase> {};

// Two runs on one harness stand for one installation, since the preferences outlive the restart.
// At level 8 online the first run opens the prompt and stores 1, so the second stays quiet;
// offline the value stays 0, and the second run, now online, opens it.
TEST_P(RatingPromptOnce, OpensByItselfOncePerInstallationAtLevelEightOnline) {
  const OnceCase& c = GetParam();
  GameHarness h(1, settings(c.network));
  writeLevels(h);
  bootInto(h, c.level);
  EXPECT_EQ(panelShown(h.engine(), "ReviewClickWindow"), c.opensFirst);
  // The prompt is still up here, so the flag is set by opening it, not by closing it or rating.
  EXPECT_EQ(h.engine().prefs().getInt("hasreviewedd"), c.opensFirst ? 1 : 0);

  h.setSettings(settings(true));
  h.restart();
  bootInto(h, c.level);
  EXPECT_EQ(panelShown(h.engine(), "ReviewClickWindow"), c.opensSecond);
}

// Level 7 lies just below the threshold, 8 is on it, and 12 shows that later levels count too.
INSTANTIATE_TEST_SUITE_P(Table, RatingPromptOnce,
                         ::testing::Values(OnceCase{"level8Online", true, 8, true, false},
                                           OnceCase{"level12Online", true, 12, true, false},
                                           OnceCase{"level8OfflineWaitsForTheNetwork", false, 8, false, true},
                                           OnceCase{"level7Online", true, 7, false, false}),
                         [](const ::testing::TestParamInfo<OnceCase>& each) { return std::string(each.param.name); });

class RatingPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeLevels(h);
    // A player who has met every piece: no card shows under the prompt.
    h.engine().prefs().setInt(NewPieceCard::kShownKey, (1 << NewPieceCard::kKinds) - 1);
    bootInto(h, 8);
    ASSERT_TRUE(panelShown(h.engine(), "ReviewClickWindow"));
  }
  bool promptUp() { return panelShown(h.engine(), "ReviewClickWindow"); }

  GameHarness h{1, settings(true)};
};

TEST_F(RatingPromptTest, NotNowClosesItAndLeavesTheBoardPlayable) {
  click(h, "ReviewClose");
  EXPECT_FALSE(promptUp());
  // The test takes endTurn being true as the sign that the board accepts play again.
  EXPECT_TRUE(h.game().endTurn);
  EXPECT_EQ(h.engine().prefs().getInt("hasreviewedd"), 1);
}

TEST_F(RatingPromptTest, BackClosesItAndDoesNothingElse) {
  h.engine().system<Input>()->pushBackKey();
  h.step();
  EXPECT_FALSE(promptUp());
  EXPECT_FALSE(panelShown(h.engine(), "panelPause"));
  EXPECT_EQ(BackDeviceGame::status, 0);
  // The next back is the game's again.
  h.engine().system<Input>()->pushBackKey();
  // The first back was used up by the prompt; this one reaches the game and opens the pause panel.
  h.step();
  EXPECT_TRUE(panelShown(h.engine(), "panelPause"));
}

TEST_F(RatingPromptTest, ItTakesTheTouchesMeantForTheBoardBesideIt) {
  // The prompt's own object must be hit even outside its card, or a touch there would play the
  // board underneath.
  const SceneObject* hit = h.engine().system<UiSystem>()->hitTest({30, 480});  // left of the card, on the board
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "ReviewClickWindow");
}

TEST_F(RatingPromptTest, RateOpensTheStorePageAndCloses) {
  // The capture must exist before the click, because the logged line is the only trace of the
  // opened page.
  LogCapture logs;
  click(h, "ReviewWindow");
  EXPECT_TRUE(logs.contains("would open https://play.google.com/store/apps/details?id=com.Drovik.Quintavel"));
  EXPECT_FALSE(promptUp());
}

// The static instance must point into the newly loaded scene, so its object is compared with the
// one the engine finds. SetUp has already set the once-only flag, yet Open() still works: the flag
// holds back only the automatic opening.
TEST_F(RatingPromptTest, ANewSceneCopyTakesOverFromTheOneThatWent) {
  click(h, "ReviewClose");
  h.engine().loadScene(1);
  h.step(2);
  ASSERT_NE(ReviewClickWindow::instance, nullptr);
  EXPECT_EQ(&ReviewClickWindow::instance->object(), h.engine().find("CanvasReview"));
  ReviewClickWindow::Open();
  h.step();
  EXPECT_TRUE(promptUp());
}

TEST_F(RatingPromptTest, TheMenusRateButtonOpensItEachTimeAndBackClosesItAlone) {
  click(h, "ReviewClose");
  h.engine().loadScene(2);
  h.step(2);
  // The second round shows that closing with back leaves the prompt able to open again; neither
  // back may also bring up the menu's quit panel.
  for (int time = 0; time < 2; ++time) {
    click(h, "ButtonRate");
    EXPECT_TRUE(promptUp());
    h.engine().system<Input>()->pushBackKey();
    h.step();
    EXPECT_FALSE(promptUp());
    EXPECT_FALSE(panelShown(h.engine(), "panelOutGame"));
  }
}

struct LinkCase {
  const char* name;
  const char* store;    // setting "storeWebUrl"
  const char* gameURL;  // opened by the redirect pop-up; null: the rate button's link
  const char* opened;   // the page opened; null: refused
};

class RateLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(RateLink, OpensOnlyWebAndMarketLinks) {
  const LinkCase& c = GetParam();
  // The store address is pasted into the JSON as it stands, so a row's value must not contain
  // quotes or backslashes.
  GameHarness h(1, std::string(R"({"packageIdentifier": "com.Drovik.Quintavel", "storeWebUrl": ")") + c.store + "\"}");
  writeLevels(h);
  // Level 1 is below the automatic threshold, so the prompt shows only through the Open() call
  // below.
  h.startGame(1);
  LogCapture logs;
  if (c.gameURL) {
    auto& redirect = h.engine().createObject("redirect").addComponent<Redirect>();
    redirect.gameURL = c.gameURL;
    redirect.Click();
  } else {
    ReviewClickWindow::Open();
    h.step();
    click(h, "ReviewWindow");
  }
  if (c.opened) {
    EXPECT_TRUE(logs.contains(std::string("would open ") + c.opened)) << logs.lines().size();
  } else {
    // Both checks are needed: the refusal must be logged, and no page may open besides.
    EXPECT_TRUE(logs.contains("url: refused"));
    EXPECT_FALSE(logs.contains("would open"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RateLink,
    ::testing::Values(LinkCase{"https", "https://play.google.com", nullptr,
                               "https://play.google.com/store/apps/details?id=com.Drovik.Quintavel"},
                      LinkCase{"http", "http://store.example", nullptr,
                               "http://store.example/store/apps/details?id=com.Drovik.Quintavel"},
                      LinkCase{"marketToTheStore", "https://store.example", "market://details?id=com.Drovik.Quintavel",
                               "https://store.example/store/apps/details?id=com.Drovik.Quintavel"},
                      LinkCase{"javascript", "javascript:alert(1)//", nullptr, nullptr},
                      LinkCase{"file", "file:///etc/passwd#", nullptr, nullptr},
                      LinkCase{"empty", "", nullptr, nullptr},
                      LinkCase{"javascriptRedirect", "https://play.google.com", "javascript:alert(1)", nullptr}),
    [](const ::testing::TestParamInfo<LinkCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace qv::test
