#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "scenes/PauseArt.h"
#include "screens/BackDeviceGame.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/HowtoPlay.h"
#include "screens/SettingPause.h"
#include "services/RemoteSettingsHandler.h"
#include "sound/ControlSound.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// Must equal the first line of the ball counts written in SetUp, which is the count level 1 starts
// with.
constexpr int kBalls = 10;
const Vec2 kAim{-2.2f, 3.0f};  // up and to the left, into the blocks

class PauseTest : public ::testing::Test {
 public:
  void SetUp() override {
    h.writeBallCounts("10\n12");
    // Hard blocks to bounce off, none near the danger line.
    h.writeLevel(1, levelText({{30, {1, 400}}, {33, {1, 400}}, {57, {1, 400}}, {76, {1, 400}}}, 81));
    // The ball counts and the map have to be on disk before the game starts and reads them.
    h.startGame(1);
    h.step();
  }

  GameControll& game() { return h.game(); }
  SettingPause& pause() { return *game().panelPause->getComponent<SettingPause>(); }
  HowtoPlay& howTo() { return *pause().panelHowtoPlay->getComponent<HowtoPlay>(); }
  float timeScale() { return h.engine().time().timeScale(); }
  // The lookup passes over inactive objects, so finding the name means the object is showing. A
  // hidden panel and a missing one give the same answer.
  bool shown(const char* name) { return h.engine().find(name) != nullptr; }
  void back() {
    h.engine().system<Input>()->pushBackKey();
    h.step();
  }
  // Presses the active button of that name, as a tap would.
  void click(const char* name) {
    SceneObject* object = h.engine().find(name);
    ASSERT_TRUE(object) << name << " is not shown";
    ASSERT_TRUE(object->getComponent<Button>()->click()) << name;
    h.step();
  }
  // Fires the volley and runs until half of it is in the air.
  void shoot() {
    shootAt(game(), kAim);
    // Half of ten is five balls launched, with 120 frames allowed for it. The check after it makes
    // sure that at least one is still flying, since the pause tests need something to hold.
    ASSERT_TRUE(h.stepUntil([&] { return game().ballShooted >= kBalls / 2; }, 120));
    ASSERT_GT(ballsInPlay(), 0);
  }
  // Collects the active balls in pool order, so two results are equal just when the same number of
  // balls stand at the same places in that order.
  std::vector<Vec2> ballPositions() {
    std::vector<Vec2> at;
    for (const SceneObject* ball : ObjectPoolerManager::Instance->ballPooler->PooledObjects) {
      if (ball->activeInHierarchy()) at.push_back(ball->transform().position().xy());
    }
    return at;
  }

  // Public, as are the helpers, because the table rows are lambdas outside the fixture and reach
  // the game through it.
  GameHarness h;
};

// ---- the back key: a row per status ----

struct BackCase {
  const char* name;
  // Brings the level into the state the row is about. It takes the base fixture, so rows that need
  // the helpers of BackKeyTest cast to it.
  std::function<void(PauseTest&)> open;
  // The status the opening step must have led to, checked before the key is pressed.
  int before;
  int after;
  std::vector<const char*> shownAfter;  // of the pause panels and the end-of-level panels
  // The scene after the press. When it isn't 1 the level is gone, and the row's status and panels
  // are not compared.
  int scene = 1;
};

const char* const kPanels[] = {"panelPause",     "panelBackToRetry", "panelBackToMenu",
                               "panelHowtoPlay", "panelContinue",    "panelEndgame"};

class BackKeyTest : public PauseTest, public ::testing::WithParamInterface<BackCase> {
 public:
  void openPause() { back(); }
  void openFromPause(const char* button) {
    back();
    click(button);
  }
  // Showing the panel is enough: the row expects status 4 right afterwards, with no status set by
  // the test.
  void openOffer() { game().panelContinue->setActive(true); }
  void openEndPanel() {
    // The result is set before the panel is shown, so that it opens as a loss.
    ControlEndgame::win = false;
    game().panelEndgame->setActive(true);
  }
};

TEST_P(BackKeyTest, TheBackKeyAnswersThePanelThatIsOpen) {
  const BackCase& c = GetParam();
  c.open(*this);
  // Stops the row here if the opening step did not reach its state; otherwise the press would be
  // testing a different status.
  ASSERT_EQ(BackDeviceGame::status, c.before);
  back();
  h.step(12);  // the decline's loss panel follows a tenth of a second later; a load ends its frame
  EXPECT_EQ(h.engine().activeScene(), c.scene);
  // Leaving the level ends the check, since the panels and status below belong to the game scene.
  if (c.scene != 1) return;
  EXPECT_EQ(BackDeviceGame::status, c.after);
  std::vector<const char*> open;
  for (const char* panel : kPanels) {
    if (shown(panel)) open.push_back(panel);
  }
  // Both lists hold plain character pointers, which would compare by address. Turned into strings,
  // they compare by text.
  EXPECT_EQ(std::vector<std::string>(open.begin(), open.end()),
            std::vector<std::string>(c.shownAfter.begin(), c.shownAfter.end()));
  // Of the resulting statuses only 2, the pause, stops time. Declining the offer ends at status 3
  // with time running.
  EXPECT_EQ(timeScale(), c.after == 2 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, BackKeyTest,
    ::testing::Values(
        BackCase{"playing", [](PauseTest&) {}, 0, 2, {"panelPause"}},
        BackCase{"promotion", [](PauseTest&) { BackDeviceGame::status = 1; }, 1, 0, {}},
        BackCase{"paused", [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openPause(); }, 2, 0, {}},
        BackCase{"endPanel", [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openEndPanel(); }, 3, 3, {}, 2},
        BackCase{"offer", [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openOffer(); }, 4, 3, {"panelEndgame"}},
        BackCase{"retryConfirmation",
                 [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openFromPause("ButRetry"); },
                 5,
                 2,
                 {"panelPause"}},
        BackCase{"menuConfirmation",
                 [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openFromPause("ButtonMenu"); },
                 6,
                 2,
                 {"panelPause"}},
        BackCase{"howToPlay",
                 [](PauseTest& fx) { static_cast<BackKeyTest&>(fx).openFromPause("ButHowtoPlay"); },
                 7,
                 2,
                 {"panelPause"}},
        BackCase{"levelEnding", [](PauseTest&) { BackDeviceGame::status = 10; }, 10, 10, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the pause ----

TEST_F(PauseTest, APauseDuringAVolleyHoldsBallsBoardAndTimeWhileFramesGoOn) {
  shoot();
  h.step(20);
  back();
  EXPECT_EQ(BackDeviceGame::status, 2);
  EXPECT_EQ(timeScale(), 0);
  // The snapshots are taken after the frame that handled the press, so that frame's own movement
  // is already in them.
  const double time = h.engine().time().time();
  const std::int64_t frame = h.engine().time().frameCount();
  const std::vector<Vec2> balls = ballPositions();
  const auto board = blocksByIndex();
  h.step(11 * 60);  // longer than the speed-up chain's first doubling
  // Compared exactly: a paused frame must add nothing at all to game time, while the frame count
  // goes up by the full 660.
  EXPECT_EQ(h.engine().time().time(), time);
  EXPECT_EQ(h.engine().time().frameCount(), frame + 11 * 60);
  EXPECT_EQ(ballPositions(), balls);
  // The sizes are compared first, then each block is looked up by its index in the earlier board,
  // so a lost, added or moved block shows.
  EXPECT_EQ(blocksByIndex().size(), board.size());
  for (const auto& [index, block] : blocksByIndex()) {
    EXPECT_EQ(block.value, board.at(index).value);
    EXPECT_EQ(block.at, board.at(index).at);
  }
  EXPECT_FALSE(game().x2->activeSelf()) << "the speed-up's wait stands still";

  back();
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_EQ(timeScale(), 1);
  // Further frames after the resuming press give the released balls time to move away from the
  // snapshot.
  h.step(2);
  EXPECT_NE(ballPositions(), balls);
}

TEST_F(PauseTest, APauseHoldsTheBoardMidAdvance) {
  // Ends the turn without a volley, which is the shortest way to set the board moving.
  game().EndTurn();
  // At 60 frames a second this is 0.5 s: the first 0.3 s is the wait, which leaves about 0.2 s of
  // movement. The board is then under way but not yet there.
  h.step(30);  // 0.3 s pause, then the board moves
  ASSERT_LT(game().ObjectPooling->position().y, 0);
  back();  // the frame of the press still ran at full speed
  const float y = game().ObjectPooling->position().y;
  // If the board had already arrived, it would stand still with or without a pause and the check
  // below would prove nothing.
  ASSERT_GT(y, -0.99f) << "still on its way";
  h.step(120);
  EXPECT_EQ(game().ObjectPooling->position().y, y);
  back();
  h.step(60);
  EXPECT_LT(game().ObjectPooling->position().y, y);
}

TEST_F(PauseTest, TheSoundToggleMutesEveryCueAndThePanelShowsTheSetting) {
  back();
  const auto* icon = pause().imgSound;
  // Copies of both pictures, to compare with what the icon shows after each press.
  const Sprite on = pause().soundOn, off = pause().soundOff;
  ASSERT_NE(on.uv.u0 + on.uv.v0, off.uv.u0 + off.uv.v0) << "two different pictures";
  EXPECT_EQ(pause().textSound->text(), "Sound On");
  click("ButSound");
  EXPECT_FALSE(SettingPause::sound);
  EXPECT_EQ(pause().textSound->text(), "Sound Off");
  EXPECT_EQ(icon->sprite().uv.u0, off.uv.u0);
  EXPECT_TRUE(ControlSound::instance->soundButton->mute());
  // Muting silences a source without stopping it, so the click that turned the sound off still
  // counts as playing.
  EXPECT_TRUE(ControlSound::instance->soundButton->isPlaying()) << "the click was played before the mute";
  EXPECT_TRUE(ControlSound::instance->soundWin->mute());
  // Closed and opened again, the panel still shows sound off.
  click("ButContinue");
  // Opening the panel again must rebuild its text and picture from the shared flag, not from a
  // default.
  back();
  EXPECT_EQ(pause().textSound->text(), "Sound Off");
  EXPECT_EQ(icon->sprite().uv.u0, off.uv.u0);
  click("ButSound");
  EXPECT_TRUE(SettingPause::sound);
  EXPECT_EQ(pause().textSound->text(), "Sound On");
  EXPECT_FALSE(ControlSound::instance->soundWin->mute());
}

// ---- retry and menu ----

TEST_F(PauseTest, RetryAfterASpeedUpRestartsTheLevelInPlaceAndTheNextVolleyFliesAtBaseSpeed) {
  // Taken before the first shot, as the board that the retry has to bring back.
  const auto freshBoard = blocksByIndex();
  // These two addresses are kept to show that the retry works inside the same scene. A reload
  // would build a new controller and a new marker.
  GameControll* controller = &game();
  SceneObject* marker = &h.object("DangerVolume");
  shoot();
  game().startRoutine(game().DuplicatedReally(0));  // the speed-up chain's doubling, now
  h.step();
  ASSERT_EQ(BallControll::duplicate, 2);
  ASSERT_TRUE(game().x2->activeSelf());
  // Each ball in play is subscribed to the speed-up once, so the list is as long as the number of
  // balls in the air.
  ASSERT_EQ(GameControll::eventX2.size(), static_cast<std::size_t>(ballsInPlay()));
  // Any score other than 0 will do; it makes the reset after the retry visible.
  game().score = 120;
  back();
  click("ButRetry");
  EXPECT_EQ(BackDeviceGame::status, 5);
  click("ButYes");

  EXPECT_EQ(&game(), controller) << "the same controller";
  EXPECT_EQ(&h.object("DangerVolume"), marker) << "the scene was not reloaded";
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(shown("panelPause"));
  EXPECT_FALSE(shown("panelBackToRetry"));
  EXPECT_EQ(GameControll::totalBall, kBalls);
  EXPECT_EQ(game().score, 0);
  EXPECT_EQ(game().ObjectPooling->position().xy(), (Vec2{0, 0}));
  EXPECT_EQ(ballsInPlay(), 0);
  // The volley was cut off in flight, so its balls did not return in the normal way. The retry
  // itself has to take their subscriptions off both lists.
  EXPECT_EQ(GameControll::eventX2.size(), 0u);
  EXPECT_EQ(GameControll::eventBallComeBack.size(), 0u);
  EXPECT_EQ(BallControll::duplicate, 1);
  EXPECT_FALSE(game().x2->activeSelf());
  const auto board = blocksByIndex();
  ASSERT_EQ(board.size(), freshBoard.size());
  for (const auto& [index, block] : freshBoard) EXPECT_EQ(board.at(index).value, block.value) << index;

  shootAt(game(), kAim);
  // Stops at the moment exactly one ball is out. A subscription left from the first volley would
  // then make the list longer than one.
  ASSERT_TRUE(h.stepUntil([] { return ballsInPlay() == 1; }, 60));
  EXPECT_EQ(GameControll::eventX2.size(), 1u) << "a ball is subscribed exactly while active";
  for (const SceneObject* ball : ObjectPoolerManager::Instance->ballPooler->PooledObjects) {
    if (ball->activeInHierarchy()) {
      const auto* body = ball->getComponent<BallControll>()->rgb;
      // A doubling carried over from before the retry would give about twice the force, far
      // outside the tolerance of 0.5.
      EXPECT_NEAR(body->velocity().length(), ball->getComponent<BallControll>()->force, 0.5f);
    }
  }
}

TEST_F(PauseTest, RetryStartsWithTheStartingBallsPlusTheRemoteBonus) {
  auto& remote = h.engine().createObject("remote").addComponent<RemoteSettingsHandler>();
  // Gives the new component a frame of its own before the test sets its value.
  h.step();
  remote.ball_bonus = 3;
  // The 40 must not survive: the retry counts afresh from the level's 10 and adds the bonus of 3,
  // which makes 13 and not 43.
  GameControll::totalBall = 40;  // extra balls collected before the retry
  back();
  click("ButRetry");
  click("ButYes");
  EXPECT_EQ(GameControll::totalBall, kBalls + 3);
}

TEST_F(PauseTest, MenuMidVolleyLoadsTheMenuAtTimeScaleOneWithTheBoardAtTheOrigin) {
  // A finished advance moves the board off its starting place; without it the check for the origin
  // at the end would hold from the start.
  game().EndTurn();
  ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == 1; }, 120));
  h.step(30);
  shoot();
  game().startRoutine(game().DuplicatedReally(0));
  h.step();
  back();
  click("ButtonMenu");
  EXPECT_EQ(BackDeviceGame::status, 6);
  click("ButtonYes");
  h.step();
  EXPECT_EQ(h.engine().activeScene(), 2);
  EXPECT_EQ(timeScale(), 1);
  // The pool can still be reached from the menu scene, so what the level did to it has to be
  // undone on the way out: its position, its flying balls and their subscriptions.
  EXPECT_EQ(ObjectPoolerManager::Instance->transform().position().xy(), (Vec2{0, 0}));
  EXPECT_EQ(ballsInPlay(), 0);
  EXPECT_EQ(GameControll::eventX2.size(), 0u);
  EXPECT_EQ(BallControll::duplicate, 1);
}

// The pause panel and its question over a volley draw from a few textures: labels, numbers, icons and the
// dimming share the picture pages.
TEST_F(PauseTest, ThePauseAndItsQuestionOverAVolleyTakeFewTextureSwitches) {
  if (!h.engine().system<RenderSystem>()->fonts().usable()) GTEST_SKIP() << "the font is not installed";
  shoot();
  back();
  click("ButtonMenu");
  h.step();
  const FrameStats drawn = h.engine().system<RenderSystem>()->stats();
  EXPECT_GT(drawn.triangles, 100);
  EXPECT_LE(drawn.batches, 8);
}

// ---- every way out of a pause runs time again ----

struct WayOut {
  const char* name;
  // Leaves the pause in the row's own way. It need not run a last frame, because the test runs
  // three after it.
  std::function<void(PauseTest&)> leave;
  int scene;
};

class WayOutTest : public PauseTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, EveryWayOutOfAPauseEndsAtTimeScaleOne) {
  back();
  ASSERT_EQ(timeScale(), 0);
  GetParam().leave(*this);
  h.step(3);
  EXPECT_EQ(h.engine().activeScene(), GetParam().scene);
  EXPECT_EQ(timeScale(), 1);
  if (GetParam().scene == 1) { EXPECT_FALSE(shown("panelPause")); }
}

// Continue and the loss panel's close call their handlers directly, while retry and menu go
// through the buttons and their confirmations. The last row loads the game scene on top of a
// pause, where no button has a chance to restore the time scale.
INSTANTIATE_TEST_SUITE_P(
    Ways, WayOutTest,
    ::testing::Values(
        WayOut{"continue", [](PauseTest& fx) { fx.game().panelPause->getComponent<SettingPause>()->ButContinue(); }, 1},
        WayOut{"backKey",
               [](PauseTest& fx) {
                 fx.h.engine().system<Input>()->pushBackKey();
                 fx.h.step();
               },
               1},
        WayOut{"retry",
               [](PauseTest& fx) {
                 fx.h.engine().find("ButRetry")->getComponent<Button>()->click();
                 // A frame runs between the two presses, so the confirmation is up before its yes
                 // button is looked up.
                 fx.h.step();
                 fx.h.engine().find("ButYes")->getComponent<Button>()->click();
               },
               1},
        WayOut{"menu",
               [](PauseTest& fx) {
                 fx.h.engine().find("ButtonMenu")->getComponent<Button>()->click();
                 fx.h.step();
                 fx.h.engine().find("ButtonYes")->getComponent<Button>()->click();
               },
               2},
        // A loss panel over the pause: its buttons start play again or load the menu, both unpaused.
        WayOut{"lossPanelRetry",
               [](PauseTest& fx) {
                 ControlEndgame::win = false;
                 // The panel is shown while time still stands, so its retry button has to undo a
                 // pause it did not start.
                 fx.game().panelEndgame->setActive(true);
                 fx.h.engine().find("ButtonRetry")->getComponent<Button>()->click();
               },
               1},
        WayOut{"lossPanelMenu",
               [](PauseTest& fx) {
                 ControlEndgame::win = false;
                 fx.game().panelEndgame->setActive(true);
                 fx.game().panelEndgame->getComponent<ControlEndgame>()->ButtonClose();
               },
               2},
        WayOut{"gameSceneLoad", [](PauseTest& fx) { fx.h.engine().loadScene(1); }, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PauseTest, TheOfferAndTheEndPanelLieAboveThePauseButtonAndThePausePanel) {
  // Of the children of one canvas, the later ones lie above the earlier ones, so the place in this
  // list stands for depth.
  const auto& children = h.object("CanvasPanels").children();
  const auto at = [&](const char* name) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (children[i]->name() == name) return static_cast<int>(i);
    }
    // A missing name is reported as a failure but the test goes on; the -1 sorts it below every
    // real place.
    ADD_FAILURE() << name;
    return -1;
  };
  for (const char* cover : {"panelContinue", "panelEndgame"}) {
    for (const char* under : {"ButtonPause", "panelPause", "panelBackToRetry", "panelBackToMenu", "panelHowtoPlay"}) {
      EXPECT_GT(at(cover), at(under)) << cover << " over " << under;
    }
  }
}

// ---- how-to-play paging ----

enum class Press { open, next, previous, close };

struct PageStep {
  Press press;
  // How many times the press is made before the one check that follows.
  int repeat;
  // The page expected after the presses, counted from 1. This and the fields below it are not read
  // for a close.
  int state;
  const char* text;
  bool previous;
  bool next;
};

TEST_F(PauseTest, HowToPlayPagesThroughNinePictures) {
  const PageStep steps[] = {
      {Press::open, 1, 1, "1/9", false, true},    {Press::previous, 1, 1, "1/9", false, true},
      {Press::next, 1, 2, "2/9", true, true},     {Press::next, 6, 8, "8/9", true, true},
      {Press::next, 1, 9, "9/9", true, false},    {Press::next, 1, 9, "9/9", true, false},
      {Press::previous, 1, 8, "8/9", true, true}, {Press::previous, 7, 1, "1/9", false, true},
      {Press::next, 8, 9, "9/9", true, false},    {Press::close, 1, 9, nullptr, false, false},
      {Press::open, 1, 1, "1/9", false, true},
  };
  back();
  for (const PageStep& s : steps) {
    for (int i = 0; i < s.repeat; ++i) {
      switch (s.press) {
        case Press::open: click("ButHowtoPlay"); break;
        // A hidden paging button can't be pressed; its handler still answers with the click alone.
        case Press::next: shown("ButNext") ? click("ButNext") : howTo().ButNext(); break;
        case Press::previous: shown("ButPrevious") ? click("ButPrevious") : howTo().ButPrevious(); break;
        case Press::close: click("ButClose"); break;
      }
    }
    SCOPED_TRACE(std::to_string(static_cast<int>(s.press)) + " x" + std::to_string(s.repeat));
    if (s.press == Press::close) {
      EXPECT_FALSE(shown("panelHowtoPlay"));
      EXPECT_EQ(BackDeviceGame::status, 2);
      continue;
    }
    HowtoPlay& how = howTo();
    EXPECT_EQ(how.state, s.state);
    EXPECT_EQ(how.text->text(), s.text);
    EXPECT_EQ(how.butPrevious->activeSelf(), s.previous);
    EXPECT_EQ(how.butNext->activeSelf(), s.next);
    const Sprite* pages[] = {&how.tut1, &how.tut2, &how.tut3, &how.tut4, &how.tut5,
                             &how.tut6, &how.tut7, &how.tut8, &how.tut9};
    EXPECT_EQ(how.imgSlide->sprite().texture, pages[s.state - 1]->texture);
    EXPECT_EQ(how.imgSlide->sprite().uv.u0, pages[s.state - 1]->uv.u0);
    EXPECT_EQ(how.imgSlide->sprite().uv.v0, pages[s.state - 1]->uv.v0);
    EXPECT_EQ(how.txtCaption->text(), how.captions[static_cast<std::size_t>(s.state - 1)]);
  }
}

TEST_F(PauseTest, TheNinePagesAreNinePictures) {
  back();
  click("ButHowtoPlay");
  HowtoPlay& how = howTo();
  const Sprite* pages[] = {&how.tut1, &how.tut2, &how.tut3, &how.tut4, &how.tut5,
                           &how.tut6, &how.tut7, &how.tut8, &how.tut9};
  for (int a = 0; a < 9; ++a) {
    EXPECT_TRUE(pages[a]->valid()) << a;
    EXPECT_GT(pages[a]->pixelWidth, 0) << a;
    EXPECT_FALSE(how.captions[static_cast<std::size_t>(a)].empty()) << a;
    for (int b = 0; b < a; ++b) {
      EXPECT_FALSE(pages[a]->texture == pages[b]->texture && pages[a]->uv.u0 == pages[b]->uv.u0 &&
                   pages[a]->uv.v0 == pages[b]->uv.v0)
          << a << " and " << b;
    }
  }
}

// The pages cost nothing until one is drawn, and then only that one is painted.
TEST_F(PauseTest, APageIsPaintedOnlyWhenItIsDrawn) {
  back();
  click("ButHowtoPlay");
  click("ButNext");
  click("ButNext");
  HowtoPlay& how = howTo();
  const Sprite* pages[] = {&how.tut1, &how.tut2, &how.tut3, &how.tut4, &how.tut5,
                           &how.tut6, &how.tut7, &how.tut8, &how.tut9};
  RenderSystem& render = *h.engine().system<RenderSystem>();
  for (const Sprite* page : pages) EXPECT_FALSE(render.textures().painted(page->texture));

  HeadlessBackend backend;
  render.setBackend(&backend);
  TempDir dir;
  ASSERT_TRUE(render.screenshot(dir.path() / "page3.png"));
  render.setBackend(nullptr);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(render.textures().painted(pages[i]->texture), i == 2) << "page " << i + 1;
  EXPECT_EQ(render.textures().image(how.tut3.texture).width(), PauseArt::kPageWidth);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The whole binary driven by a script: a pause in mid-volley, the how-to-play pages, retry and menu.
TEST(PauseScriptTest, APauseInMidVolleyThePagesRetryAndMenuFromTheCommandLine) {
  TempDir dir;
  const std::string file = (dir.path() / "pause.txt").string();
  std::ofstream(file) << "0.5 down 0 0\n0.55 drag -1.5 2\n0.6 up -1.5 2\n"
                         "0.9 back\n1.0 dump\n1.5 dump\n"    // paused: 0, 1
                         "1.55 back\n1.6 dump\n1.65 back\n"  // continued: 2
                         "1.7 click ButHowtoPlay\n"
                         "1.75 click ButNext\n1.8 click ButNext\n1.85 click ButNext\n1.9 click ButNext\n"
                         "1.95 click ButNext\n2.0 click ButNext\n2.05 click ButNext\n2.1 click ButNext\n"
                         "2.2 dump\n2.25 back\n2.3 dump\n"  // the last page: 3; closed: 4
                         "2.35 click ButRetry\n2.4 click ButYes\n2.45 dump\n2.5 back\n2.55 dump\n"  // 5, 6
                         "2.6 click ButtonMenu\n2.65 click ButtonYes\n2.8 dump\n2.9 quit\n";        // 7
  const auto result = runProcess(QUINTAVEL_BINARY, {"--headless", "--seconds", "5", "--data-dir",
                                                    (dir.path() / "data").string(), "--script", file});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(dumps.size(), 8u) << result.out;
  const auto has = [](const nlohmann::json& panels, const char* name) {
    return std::find(panels.begin(), panels.end(), name) != panels.end();
  };

  const nlohmann::json& paused = dumps[0];
  EXPECT_EQ(paused["status"], 2);
  EXPECT_EQ(paused["timeScale"], 0);
  EXPECT_TRUE(has(paused["panels"], "panelPause"));
  EXPECT_GT(paused["balls"].get<int>(), 0) << "the volley is in the air";
  EXPECT_EQ(dumps[1]["time"], paused["time"]);
  EXPECT_EQ(dumps[1]["balls"], paused["balls"]);
  EXPECT_EQ(dumps[1]["board"], paused["board"]);
  EXPECT_EQ(dumps[1]["frame"].get<int>(), paused["frame"].get<int>() + 30);

  EXPECT_EQ(dumps[2]["status"], 0);
  EXPECT_EQ(dumps[2]["timeScale"], 1);

  const nlohmann::json& lastPage = dumps[3]["howToPlay"];
  EXPECT_EQ(lastPage["state"], 9);
  EXPECT_EQ(lastPage["text"], "9/9");
  EXPECT_EQ(lastPage["butNext"], false);
  EXPECT_EQ(lastPage["butPrevious"], true);
  EXPECT_EQ(dumps[4]["status"], 2);
  EXPECT_TRUE(dumps[4]["howToPlay"].is_null());

  EXPECT_EQ(dumps[5]["status"], 0);
  EXPECT_EQ(dumps[5]["timeScale"], 1);
  EXPECT_EQ(dumps[5]["score"], 0);
  EXPECT_EQ(dumps[5]["scene"], 1);
  EXPECT_EQ(dumps[6]["status"], 2);

  EXPECT_EQ(dumps[7]["scene"], 2);
  EXPECT_EQ(dumps[7]["timeScale"], 1);
}

}  // namespace
}  // namespace qv::test
