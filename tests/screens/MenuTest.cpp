// The main menu as a player meets it: the back key and the quit confirmation, the settings panel's sound
// switch shared with the pause, the buttons that lead on, and a menu that ignores everything once a level
// is loading.

#include "app/EngineSystems.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/BackDeviceStart.h"
#include "screens/SettingPause.h"
#include "screens/SettingStart.h"
#include "sound/ControlSound.h"
#include "support/EngineHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// A silent device that remembers every clip started and the volume it started at.
class RecordingAudio : public HeadlessAudioDevice {
 public:
  struct Play {
    const AudioClip* clip;
    float volume;
  };
  RecordingAudio(const Time& time, std::vector<Play>& plays) : HeadlessAudioDevice(time), plays_(plays) {}
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch) override {
    plays_.push_back({clip.get(), volume});
    HeadlessAudioDevice::play(voice, clip, volume, loop, pitch);
  }

 private:
  std::vector<Play>& plays_;
};

// Tells pictures apart by texture and by the u0/v0 corner of their cut-out. Two cut-outs that
// share a corner but differ in size would count as the same.
bool same(const Sprite& a, const Sprite& b) {
  return a.texture.id == b.texture.id && a.uv.u0 == b.uv.u0 && a.uv.v0 == b.uv.v0;
}

class MenuTest : public ::testing::Test {
 protected:
  // Everything the scene reads has to be in place before it loads: the systems go in first, then
  // the ball counts and maps are written, then the game is installed and scene 2, the menu, is
  // opened.
  void SetUp() override {
    SystemsSetup setup;
    setup.settings = Settings::parse(R"({"urlMoregame": "https://example.com/more?from=quintavel"})", "menu test");
    setup.audio = std::make_unique<RecordingAudio>(h.engine().time(), plays);
    addEngineSystems(h.engine(), std::move(setup));
    h.assetsDir().write("levels/ball_starting.txt", "10\n10\n10\n");
    // Three levels exist, which is why a stored progress of 99 is expected to continue at stage 3.
    for (int level = 1; level <= 3; ++level) {
      h.assetsDir().write("levels/mapdata" + std::to_string(level) + ".txt", levelText({{40, {1, 5}}}, 81));
    }
    installGame(h.engine(), GameLaunch{});
    h.engine().loadScene(2);
    h.step(2);
    ASSERT_EQ(h.engine().activeScene(), 2);
  }

  // Gives false both when no object of that name is found and when the button refuses the press.
  // The object must carry a Button. No frame is run, so a test sees the state straight after the
  // handler.
  bool click(const char* name) {
    SceneObject* object = h.engine().find(name);
    return object && object->getComponent<Button>()->click();
  }
  // The key is only queued by the push; the frame that follows lets the menu read it.
  void back() {
    h.engine().system<Input>()->pushBackKey();
    h.step();
  }
  bool shown(const char* name) { return h.object(name).activeInHierarchy(); }
  SettingStart& settings() { return h.component<SettingStart>("panelSetting"); }
  const AudioClip* buttonClip() { return ControlSound::instance->soundButton->clip().get(); }
  // Counts over the whole recording, so a test takes the difference from an earlier count or
  // clears the list first.
  int buttonPlays() {
    int count = 0;
    for (const auto& p : plays) count += p.clip == buttonClip();
    return count;
  }
  nlohmann::json state() { return nlohmann::json::parse(h.engine().state().line()); }

  EngineHarness h;
  std::vector<RecordingAudio::Play> plays;
};

// ---- the back key ----

struct BackCase {
  const char* name;
  int status;
  bool confirmationOpen;
  int statusAfter;
  bool confirmationAfter;
  int clicks;  // button sounds the back key plays
};

class MenuBackTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

// Panel and status are set directly, not reached by presses, so a row can start from any pair of
// the two, even one with no handler such as status 7.
TEST_P(MenuBackTest, TheBackKeyDoesWhatItsStatusSays) {
  const BackCase& c = GetParam();
  if (c.confirmationOpen) h.object("panelOutGame").setActive(true);
  BackDeviceStart::status = c.status;
  // The baseline leaves out button sounds from before the press; the row's count is the
  // difference.
  const int before = buttonPlays();
  back();
  EXPECT_EQ(BackDeviceStart::status, c.statusAfter);
  EXPECT_EQ(shown("panelOutGame"), c.confirmationAfter);
  EXPECT_EQ(buttonPlays() - before, c.clicks);
  EXPECT_EQ(h.engine().activeScene(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBackTest,
                         ::testing::Values(BackCase{"idle_opens_the_confirmation", 0, false, 1, true, 1},
                                           BackCase{"open_confirmation_closes", 1, true, 0, false, 1},
                                           BackCase{"after_more_games_stays_idle", 2, false, 0, false, 0},
                                           BackCase{"after_more_games_over_the_confirmation", 2, true, 1, true, 0},
                                           BackCase{"unknown_status_does_nothing", 7, false, 7, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Each panel over the menu, opened as a player opens it: the back key closes it and opens nothing.
struct PanelBackCase {
  const char* name;
  std::vector<const char*> open;  // buttons clicked in turn, a frame apart
  const char* panel;              // the panel on top afterwards
};

class MenuPanelBackTest : public MenuTest, public ::testing::WithParamInterface<PanelBackCase> {};

TEST_P(MenuPanelBackTest, TheBackKeyClosesTheTopmostPanelAndOpensNothing) {
  const PanelBackCase& c = GetParam();
  for (const char* button : c.open) {
    ASSERT_TRUE(click(button)) << button;
    h.step();
  }
  const nlohmann::json before = state()["panels"];
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.back(), c.panel);
  back();
  h.step();
  nlohmann::json expected = before;
  expected.erase(expected.end() - 1);
  EXPECT_EQ(state()["panels"], expected);
  EXPECT_FALSE(shown("panelOutGame"));
  EXPECT_EQ(BackDeviceStart::status, 0);
  EXPECT_EQ(h.engine().activeScene(), 2);
}

INSTANTIATE_TEST_SUITE_P(Panels, MenuPanelBackTest,
                         ::testing::Values(PanelBackCase{"levelMap", {"ButtonClassic"}, "panelSelectLevel"},
                                           PanelBackCase{"settingsCard", {"ButtonSetting"}, "panelSetting"},
                                           PanelBackCase{"quitConfirmation", {"ButtonOutGame"}, "panelOutGame"},
                                           PanelBackCase{"leaderboard", {"OpenLeaderboards"}, "SignInPanel"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Three presses end with the confirmation open, so the state dump is read while it has a panel to
// list and status 1 to report.
TEST_F(MenuTest, BackOpensClosesAndOpensTheQuitConfirmation) {
  EXPECT_EQ(BackDeviceStart::status, 0) << "the menu opens idle";
  for (const bool open : {true, false, true}) {
    back();
    EXPECT_EQ(shown("panelOutGame"), open);
    EXPECT_EQ(BackDeviceStart::status, open ? 1 : 0);
  }
  EXPECT_EQ(state()["panels"], nlohmann::json::array({"panelOutGame"}));
  EXPECT_EQ(state()["statusStart"], 1);
}

TEST_F(MenuTest, StayClosesTheConfirmationAndQuitAsksTheRunToEnd) {
  ASSERT_TRUE(click("ButtonOutGame"));
  EXPECT_EQ(BackDeviceStart::status, 1);
  ASSERT_TRUE(click("ButtonNo"));
  EXPECT_FALSE(shown("panelOutGame"));
  EXPECT_EQ(BackDeviceStart::status, 0);
  EXPECT_FALSE(h.engine().quitRequested());
  // Staying closed the panel, so it has to be opened again before its yes button can be pressed.
  ASSERT_TRUE(click("ButtonOutGame"));
  ASSERT_TRUE(click("ButtonYes"));
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MenuTest, MoreGamesSetsStatusTwoAndHandsTheLinkToTheOpenerWithoutAClick) {
  LogCapture logs;
  // Taken before the press, since this button is expected to change the status without adding a
  // button sound.
  const int before = buttonPlays();
  ASSERT_TRUE(click("ButtonMoreGame"));
  EXPECT_EQ(BackDeviceStart::status, 2);
  EXPECT_EQ(buttonPlays(), before);
  EXPECT_TRUE(logs.contains("url: would open https://example.com/more?from=quintavel"))
      << "a test run only logs the link";
}

// ---- the sound switch ----

TEST_F(MenuTest, SettingsShowSoundOffAfterTheMuteInThePauseAndTwoTogglesTurnItBackOn) {
  // Just the shared flag is changed here, not the audio sources. The panel therefore has to read
  // the flag when it opens to show the right text and picture.
  SettingPause::sound = false;  // as the pause panel leaves it
  ASSERT_TRUE(click("ButtonSetting"));
  EXPECT_EQ(settings().textSound->text(), "Sound Off");
  EXPECT_TRUE(same(settings().imgSound->sprite(), settings().soundOff));

  ASSERT_TRUE(click("ButtonSound"));
  EXPECT_EQ(settings().textSound->text(), "Sound On");
  ASSERT_TRUE(click("ButtonSound"));
  EXPECT_EQ(settings().textSound->text(), "Sound Off");
  ASSERT_TRUE(click("ButtonSound"));
  EXPECT_EQ(settings().textSound->text(), "Sound On");
  EXPECT_TRUE(same(settings().imgSound->sprite(), settings().soundOn));
  EXPECT_TRUE(SettingPause::sound);
  // The win cue is checked because it is not the button's own source: turning sound on must reach
  // the other cues too.
  EXPECT_FALSE(ControlSound::instance->soundWin->mute());
  EXPECT_EQ(state()["sound"], true);
}

TEST_F(MenuTest, TurningSoundOffClicksAudiblyBeforeTheMute) {
  ASSERT_TRUE(click("ButtonSetting"));
  // Drops the sound of opening the settings, so the single entry expected below can come from the
  // sound button alone.
  plays.clear();
  ASSERT_TRUE(click("ButtonSound"));
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, buttonClip());
  EXPECT_GT(plays[0].volume, 0) << "the click sounds";
  EXPECT_TRUE(ControlSound::instance->soundButton->mute());
  EXPECT_FALSE(SettingPause::sound);
}

TEST_F(MenuTest, ALevelStartedAfterMutingInTheMenuStaysMuted) {
  ASSERT_TRUE(click("ButtonSetting"));
  ASSERT_TRUE(click("ButtonSound"));
  ASSERT_TRUE(click("ButtonClose"));
  EXPECT_FALSE(shown("panelSetting"));
  // From here the list holds the press that starts the level and whatever the level plays, all of
  // it after the mute.
  plays.clear();
  ASSERT_TRUE(click("ButtonBall"));
  // The controller's instance is set once the game scene is up, so it serves as the sign that
  // loading is over. Five frames are allowed for it.
  ASSERT_TRUE(h.stepUntil([] { return GameControll::instane != nullptr; }, 5));
  h.step();
  EXPECT_EQ(h.engine().activeScene(), 1);
  EXPECT_EQ(GameControll::levelPlaying, 1);
  EXPECT_TRUE(ControlSound::instance->soundStart->mute());
  ASSERT_FALSE(plays.empty()) << "the level's start cue plays";
  // A muted source still starts its clips on the device, at volume 0. Silence is therefore checked
  // by volume and not by an empty list.
  for (const auto& p : plays) EXPECT_EQ(p.volume, 0);
}

// ---- the settings card ----

TEST_F(MenuTest, TheSettingsCardSlidesInAndOutAndOpensFromTheSamePlaceAgain) {
  RectTransform& card = h.component<RectTransform>("panelSettingCard");
  // The resting place is measured before the first opening; both openings must end exactly 500 to
  // the left of it.
  const float closed = card.anchoredPosition().x;
  ASSERT_TRUE(click("ButtonSetting"));
  h.step(60);
  EXPECT_FLOAT_EQ(card.anchoredPosition().x, closed - 500);
  ASSERT_TRUE(click("Move"));
  // The slide out is checked on both sides of its end: after 20 frames the panel is still there,
  // after 50 it is gone.
  h.step(20);
  EXPECT_TRUE(shown("panelSetting")) << "still sliding";
  h.step(30);
  EXPECT_FALSE(shown("panelSetting"));

  ASSERT_TRUE(click("ButtonSetting"));
  h.step(5);
  ASSERT_TRUE(click("ButtonClose"));  // hidden at once, part way in
  // The card was stopped after five frames. If this opening started from where it stood, say 100
  // in, it would end at 600 from the resting place instead of 500.
  ASSERT_TRUE(click("ButtonSetting"));
  h.step(60);
  EXPECT_FLOAT_EQ(card.anchoredPosition().x, closed - 500);
}

// ---- leading on ----

TEST_F(MenuTest, PlayOpensTheLevelMapAndItsArrowLeadsBack) {
  ASSERT_TRUE(click("ButtonClassic"));
  h.step();
  EXPECT_EQ(state()["panels"], nlohmann::json::array({"panelSelectLevel"}));
  ASSERT_TRUE(click("ButtonCloseMap"));
  h.step();
  // An empty list means the map is closed and no other panel was left open in its place.
  EXPECT_TRUE(state()["panels"].empty());
  EXPECT_EQ(h.engine().activeScene(), 2);
}

// The map hides the menu whole: the menu's pictures are not drawn under it, and its rows of buttons, digits,
// stars and padlocks share textures across rows.
TEST_F(MenuTest, TheLevelMapOverTheMenuDrawsWithFewTextureSwitches) {
  std::string counts;
  for (int level = 1; level <= 30; ++level) {
    h.assetsDir().write("levels/mapdata" + std::to_string(level) + ".txt", levelText({{40, {1, 5}}}, 81));
    counts += "10\n";
  }
  h.assetsDir().write("levels/ball_starting.txt", counts);
  h.engine().prefs().setInt("b", 12);
  h.engine().loadScene(2);
  h.step(2);
  ASSERT_TRUE(click("ButtonClassic"));
  h.step(30);
  const RenderSystem& render = *h.engine().system<RenderSystem>();
  EXPECT_GT(render.stats().triangles, 500);  // thirty buttons and their dressing
  EXPECT_LE(render.stats().batches, 8);
}

TEST_F(MenuTest, TheSecondPlayButtonStartsTheCurrentLevel) {
  h.engine().prefs().setInt("b", 3);
  // The scene is loaded again so that the button's label is built from the progress just stored.
  h.engine().loadScene(2);
  h.step(2);
  EXPECT_EQ(h.component<UiLabel>("ButtonBallText").text(), "\u25B6  CONTINUE \u00B7 STAGE 3");
  ASSERT_TRUE(click("ButtonBall"));
  EXPECT_EQ(GameControll::levelPlaying, 3);
  // The level number and the loading panel are in place right after the press, before a frame has
  // run. The scene itself changes within the two frames that follow.
  EXPECT_EQ(state()["panels"], nlohmann::json::array({"panelLoading"}));
  h.step(2);
  EXPECT_EQ(h.engine().activeScene(), 1);
}

TEST_F(MenuTest, AStorePastTheLastLevelContinuesAtTheLastOne) {
  h.engine().prefs().setInt("b", 99);  // every one of the three levels won
  h.engine().loadScene(2);
  // Stored progress lies far beyond the three maps, so both the label and the level started must
  // be held to 3.
  h.step(2);
  EXPECT_EQ(h.component<UiLabel>("ButtonBallText").text(), "\u25B6  CONTINUE \u00B7 STAGE 3");
  ASSERT_TRUE(click("ButtonBall"));
  EXPECT_EQ(GameControll::levelPlaying, 3);
}

// ---- while loading ----

TEST_F(MenuTest, WhileLoadingTheBackKeyAndTheMenuButtonsAreIgnored) {
  ASSERT_TRUE(click("ButtonBall"));
  // Counted after the press that starts loading, so that press's own sound is not held against the
  // ignored ones.
  const int clicks = buttonPlays();
  for (const char* name : {"ButtonOutGame", "ButtonClassic", "ButtonSetting", "ButtonMoreGame", "ButtonBall"}) {
    // The result of the press is left unchecked; what matters is that panels, status and sounds
    // stay as they were.
    click(name);
  }
  // The key is queued without a frame. The checks up to the next step cover the buttons, and those
  // after it cover the key.
  h.engine().system<Input>()->pushBackKey();
  const auto panels = state()["panels"];
  EXPECT_EQ(panels, nlohmann::json::array({"panelLoading"}));
  EXPECT_EQ(BackDeviceStart::status, 0);
  EXPECT_EQ(buttonPlays(), clicks);
  h.step();
  EXPECT_EQ(BackDeviceStart::status, 0) << "back while loading";
  EXPECT_EQ(buttonPlays(), clicks);
  // One more frame completes the load, which shows that the ignored presses did not hold it up.
  h.step();
  EXPECT_EQ(h.engine().activeScene(), 1);
}

}  // namespace
}  // namespace qv::test
