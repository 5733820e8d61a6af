#include "scenes/MenuScene.h"

#include "game/DataString.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "level/EndlessRecords.h"
#include "level/EndlessRows.h"
#include "level/Progress.h"
#include "level/ShippedLevels.h"
#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "scenes/GameArt.h"
#include "scenes/LeaderboardPanels.h"
#include "scenes/LevelMap.h"
#include "scenes/MenuArt.h"
#include "scenes/PanelKit.h"
#include "scenes/PieceArt.h"
#include "scenes/RatingPanels.h"
#include "scenes/SceneKit.h"
#include "scenes/Templates.h"
#include "screens/AutoResize.h"
#include "screens/BackDeviceStart.h"
#include "screens/ControlEndgame.h"
#include "screens/Loading.h"
#include "screens/OutGame.h"
#include "screens/PanelSettingMove.h"
#include "screens/Rotate.h"
#include "screens/SettingPause.h"
#include "screens/SettingStart.h"
#include "screens/SortLayer.h"
#include "screens/StartGame.h"
#include "sound/ControlSound.h"
#include "sound/SoundPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

using qv::Color;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;
using namespace panelkit;

constexpr int kPanelCanvasOrder = 10;  // the panels cover the menu and take its touches
constexpr float kRoundButton = 176;
// The four round buttons stand at -1.5, -0.5, 0.5 and 1.5 gaps, so at -354, -118, 118 and 354. At
// 176 wide they leave 60 between neighbours.
constexpr float kIconGap = 236;
constexpr float kSettingSlide = 500;  // the settings card starts this far right of where it settles
constexpr Color kTitle{1.0f, 0.86f, 0.3f, 1};
constexpr Color kRoundRim{0.26f, 0.31f, 0.6f, 1};

// A button's click, unless the loading panel is up: the game scene is already on its way.
std::function<void()> whenIdle(const StartGame& start, std::function<void()> act) {
  // The component is held by reference, so it has to live as long as the button does. loading() is
  // asked at each tap, not when the button is made, so one handler serves before and during
  // loading.
  return [&start, act = std::move(act)] {
    if (!start.loading()) act();
  };
}

// A round icon button with a caption under it, named after its handler.
SceneObject& roundButton(Engine& e, const GameArt& art, SceneObject& parent, const char* name, Vec2 offset,
                         const char* caption, std::function<void()> onClick) {
  SceneObject& o = kit::element(e, name, parent, {0.5f, 0.5f}, offset, {kRoundButton, kRoundButton});
  kit::button(o, art.roundButton(), kRoundRim, std::move(onClick));
  // The anchor is the middle of the button's bottom edge and negative y goes down, which puts the
  // caption under the button instead of on it.
  text(e, o, std::string(name) + "Caption", {0.5f, 0}, {0, -42}, {260, 50}, caption, 32, kSoftText);
  return o;
}

// A picture on a button, centred at `offset` from its middle.
qv::UiImage& icon(Engine& e, SceneObject& button, const std::string& name, Vec2 offset, Vec2 size,
                  const qv::Sprite& sprite, Color color = kWhite) {
  return kit::image(kit::element(e, name, button, {0.5f, 0.5f}, offset, size), sprite, color);
}

// Level map art of the game behind the title: a few rows of coloured blocks and a ball flying at them.
void buildBackdrop(Engine& e, const GameArt& art) {
  SceneObject& camera = e.createObject("Main Camera");
  auto& cam = camera.addComponent<qv::Camera>();
  cam.setOrthographicSize(layout::kCameraHalfHeight);
  cam.setBackgroundColor(PieceArt::backgroundColor());
  auto& fit = camera.addComponent<AutoResize>();  // the rows of blocks keep their width on a tall phone
  fit.expectedFieldWidth = layout::kCameraHalfWidth;
  fit.camera = &cam;

  // Each row lists a colour per column (-1 empty), top row first, as a level might open.
  constexpr std::array<std::array<int, 9>, 3> rows{
      {{-1, -1, 0, 0, 6, 1, -1, 4, 2}, {-1, 2, 5, -1, 7, -1, 1, 3, -1}, {-1, -1, 4, -1, -1, 0, -1, -1, 6}}};
  SceneObject& board = e.createObject("MenuBoard");
  int order = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] < 0) continue;
      SceneObject& block = e.createObject("MenuBlock", &board);
      block.transform().setPosition({static_cast<float>(c) - 4.0f, 7.4f - static_cast<float>(r), 0});
      auto& renderer = block.addComponent<qv::SpriteRenderer>();
      renderer.setSprite(art.block(GameArt::Shape::square, static_cast<BlockColor>(rows[r][c])));
      renderer.setSize({0.94f, 0.94f});
      renderer.setColor({1, 1, 1, 0.55f});
      auto& sort = block.addComponent<SortLayer>();
      sort.nameSortLayer = sorting::kPieces;
      sort.orderInLayer = order++;
    }
  }
}

// A button that starts an endless run of `kind`, with the best it has to beat under its name.
void runButton(Engine& e, const GameArt& art, SceneObject& canvas, StartGame& start, const char* name, float x,
               Color color, const std::string& words, const std::string& best, PlayMode::Kind kind) {
  constexpr Vec2 kSize{280, 132};
  SceneObject& button = wordButton(e, art, canvas, name, {0, 0}, kSize, color, words, whenIdle(start, [&start, kind] {
                                     start.ButtonBall();
                                     playState.mode.kind = kind;
                                     start.panelLoading->setActive(true);
                                   }));
  button.getComponent<qv::RectTransform>()->place({0.5f, 0.5f}, {x, -402}, kSize);
  if (SceneObject* caption = button.findChild(std::string(name) + "Text")) {
    caption->getComponent<qv::RectTransform>()->place({0.5f, 0.5f}, {0, 20}, {240, 60});
    caption->getComponent<qv::UiLabel>()->setFontSize(42);
  }
  text(e, button, std::string(name) + "Best", {0.5f, 0.5f}, {0, -32}, {240, 40}, best, 28, kTitle);
}

// Endless play and today's challenge, each with its best.
void buildRunButtons(Engine& e, const GameArt& art, SceneObject& canvas, StartGame& start) {
  const qv::Preferences& prefs = e.prefs();
  runButton(e, art, canvas, start, "ButtonEndless", -165, kOrange, "ENDLESS",
            "BEST " + std::to_string(EndlessRecords::bestTurns(prefs)), PlayMode::Kind::endless);
  const std::string& today = playState.mode.day;
  if (!qv::isCalendarDay(today)) return;  // no calendar, no challenge
  runButton(e, art, canvas, start, "ButtonDaily", 165, kBlue, "DAILY",
            "TODAY " + std::to_string(EndlessRecords::dailyBest(prefs, today)), PlayMode::Kind::daily);
}

void buildMainButtons(Engine& e, const GameArt& art, SceneObject& canvas, StartGame& start, SceneObject& map,
                      SceneObject& panelSetting) {
  text(e, canvas, "txtTitle", {0.5f, 0.5f}, {0, 450}, {1000, 200}, "Quintavel", 168, kTitle);
  text(e, canvas, "txtSubtitle", {0.5f, 0.5f}, {0, 320}, {900, 70}, "BALLS  \u00B7  BRICKS  \u00B7  PUZZLES", 40,
       kSoftText);

  SceneObject& play =
      wordButton(e, art, canvas, "ButtonClassic", {0, 0}, {660, 220}, kGreen, "PLAY", whenIdle(start, [&start, &map] {
                   start.ButtonClassic();
                   map.setActive(true);
                 }));
  play.getComponent<qv::RectTransform>()->place({0.5f, 0.5f}, {0, -20}, {660, 220});

  // Straight on to the level the player is up to, as the map's marked button would.
  // A store past the last shipped level (every level won) offers the last one again.
  const int shipped = ShippedLevels::count(e.assets());
  const int current = std::min(Progress::unlockedLevel(e.prefs()), std::max(shipped, 1));
  const bool started = current > 1 || e.prefs().getInt(DataString::playing) == 1;
  SceneObject& ball =
      wordButton(e, art, canvas, "ButtonBall", {0, 0}, {620, 130}, kBlue,
                 (started ? "\u25B6  CONTINUE \u00B7 STAGE " : "\u25B6  START \u00B7 STAGE ") + std::to_string(current),
                 whenIdle(start, [&start, current] {
                   start.ButtonBall();
                   GameControll::levelPlaying = current;
                   start.panelLoading->setActive(true);
                 }));
  ball.getComponent<qv::RectTransform>()->place({0.5f, 0.5f}, {0, -240}, {620, 130});
  buildRunButtons(e, art, canvas, start);

  const float row = -600;
  SceneObject& setting = roundButton(e, art, canvas, "ButtonSetting", {-1.5f * kIconGap, row}, "SETTINGS",
                                     whenIdle(start, [&panelSetting] {
                                       ControlSound::player().PlaySoundButton();
                                       panelSetting.setActive(true);
                                     }));
  text(e, setting, "ButtonSettingIcon", {0.5f, 0.5f}, {0, 4}, {150, 150}, "\u2699", 110);

  SceneObject& ranks = roundButton(e, art, canvas, "OpenLeaderboards", {-0.5f * kIconGap, row}, "RANKING",
                                   whenIdle(start, [&start] { start.OpenLeaderboards(); }));
  const std::array<float, 3> heights{50, 86, 66};
  for (int i = 0; i < 3; ++i) {
    qv::UiImage& bar = icon(e, ranks, "OpenLeaderboardsBar" + std::to_string(i), {(i - 1) * 38.0f, heights[i] / 2 - 42},
                            {32, heights[i]}, art.panel(), i == 1 ? kGold : kWhite);
    bar.setSliced(8);
  }

  SceneObject& rate = roundButton(e, art, canvas, "ButtonRate", {0.5f * kIconGap, row}, "RATE US",
                                  whenIdle(start, [&start] { start.ButtonRate(); }));
  icon(e, rate, "ButtonRateIcon", {0, 2}, {110, 110}, art.star(true));

  SceneObject& more = roundButton(e, art, canvas, "ButtonMoreGame", {1.5f * kIconGap, row}, "MORE GAMES",
                                  whenIdle(start, [&start] { start.ButtonMoreGame(); }));
  const std::array<BlockColor, 4> colors{BlockColor::red, BlockColor::green, BlockColor::blue, BlockColor::yellow};
  for (int i = 0; i < 4; ++i) {
    const int tileColumn = i % 2;
    const int tileRow = i / 2;
    icon(e, more, "ButtonMoreGameTile" + std::to_string(i), {(tileColumn - 0.5f) * 50, (0.5f - tileRow) * 50}, {46, 46},
         art.block(GameArt::Shape::square, colors[i]));
  }

  SceneObject& quit = kit::element(e, "ButtonOutGame", canvas, {0, 1}, {96, -92}, {112, 112});
  kit::button(quit, art.roundButton(), kRoundRim, whenIdle(start, [&start] { start.ButtonOutGame(); }));
  text(e, quit, "ButtonOutGameIcon", {0.5f, 0.5f}, {0, 2}, {90, 90}, "\u2715", 52);
}

SceneObject& buildSettingPanel(Engine& e, const GameArt& art, SceneObject& canvas, const StartGame& start) {
  SceneObject& panel = panelRoot(e, canvas, "panelSetting");
  auto& setting = panel.addComponent<SettingStart>();

  // A tap beside the card slides it away; the close button hides the panel at once.
  SceneObject& outside = kit::element(e, "Move", panel, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  outside.getComponent<qv::RectTransform>()->stretch();
  SceneObject& box = card(e, art, panel, {kSettingSlide, 0}, {760, 560});
  auto& slide = box.addComponent<PanelSettingMove>();
  slide.panelSetting = &panel;
  kit::button(outside, qv::Sprite{}, {0, 0, 0, 0}, whenIdle(start, [&slide] { slide.Move(); }));

  text(e, box, "txtSettings", {0.5f, 1}, {0, -100}, {600, 110}, "SETTINGS", 84);
  setting.textSound = &text(e, box, "textSound", {0.5f, 0.5f}, {-120, -10}, {360, 90}, "Sound On", 58);
  setting.soundOn = MenuArt::of(e)->soundSwitch(true);
  setting.soundOff = MenuArt::of(e)->soundSwitch(false);
  SceneObject& toggle = kit::element(e, "ButtonSound", box, {0.5f, 0.5f}, {190, -10}, {200, 100});
  kit::button(toggle, setting.soundOn, kWhite, whenIdle(start, [&setting] { setting.ButtonSound(); }));
  setting.imgSound = toggle.getComponent<qv::UiImage>();
  text(e, box, "txtSettingsHint", {0.5f, 0}, {0, 90}, {680, 56}, "For the menu and every level", 36, kSoftText);

  SceneObject& close = kit::element(e, "ButtonClose", box, {1, 1}, {-70, -70}, {104, 104});
  kit::button(close, art.roundButton(), kRoundRim, whenIdle(start, [&setting] { setting.ButtonClose(); }));
  text(e, close, "ButtonCloseIcon", {0.5f, 0.5f}, {0, 2}, {80, 80}, "\u2715", 46);
  return panel;
}

SceneObject& buildQuitPanel(Engine& e, const GameArt& art, SceneObject& canvas, const StartGame& start) {
  SceneObject& panel = panelRoot(e, canvas, "panelOutGame");
  auto& out = panel.addComponent<OutGame>();
  SceneObject& box = card(e, art, panel, {0, 40}, {820, 520});
  text(e, box, "txtOutGame", {0.5f, 1}, {0, -120}, {700, 120}, "QUIT GAME?", 88);
  text(e, box, "txtOutGameHint", {0.5f, 1}, {0, -225}, {700, 60}, "Your progress is saved", 42, kSoftText);
  // The two buttons are 320 wide and centred 190 either side of the middle, so they span -350 to
  // -30 and 30 to 350, with 60 between them.
  wordButton(e, art, box, "ButtonYes", {-190, 84}, {320, 150}, kOrange, "QUIT",
             whenIdle(start, [&out] { out.ButtonYes(); }));
  wordButton(e, art, box, "ButtonNo", {190, 84}, {320, 150}, kGreen, "STAY",
             whenIdle(start, [&out] { out.ButtonNo(); }));
  return panel;
}

SceneObject& buildLoadingPanel(Engine& e, const GameArt& art, SceneObject& canvas) {
  SceneObject& panel = panelRoot(e, canvas, "panelLoading");
  panel.addComponent<Loading>();
  SceneObject& spinner = kit::element(e, "Spinner", panel, {0.5f, 0.5f}, {0, 60}, {220, 220});
  spinner.addComponent<Rotate>();
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    // Dots go round in equal steps of a full turn, starting at the right. They grow and brighten
    // on the way, from size 26 and alpha 0.3 at dot 0 to size 47 and alpha about 0.91 at dot 7,
    // which gives the ring a head and a tail.
    const float a = 6.2831853f * static_cast<float>(i) / kDots;
    const float size = 26 + 3.0f * static_cast<float>(i);
    icon(e, spinner, "SpinnerDot" + std::to_string(i), {80 * std::cos(a), 80 * std::sin(a)}, {size, size}, art.ball(),
         {1, 1, 1, 0.3f + 0.7f * static_cast<float>(i) / kDots});
  }
  text(e, panel, "txtLoading", {0.5f, 0.5f}, {0, -130}, {600, 80}, "LOADING\u2026", 56);
  return panel;
}

// The back key closes each panel over the menu with the button a player would tap to close it.
void wireBackKey(Engine& e, BackDeviceStart& back) {
  constexpr std::array<std::pair<const char*, const char*>, 6> kCloses{{{kLevelMapPanel, kLevelMapClose},
                                                                        {"panelSetting", "ButtonClose"},
                                                                        {"panelOutGame", "ButtonNo"},
                                                                        {"SignInPanel", "SignInDecline"},
                                                                        {"LeaderboardScreen", "LeaderboardClose"},
                                                                        {"redirectPopUp", "RedirectClose"}}};
  for (const auto& [panelName, buttonName] : kCloses) {
    const SceneObject* panel = e.findIncludingInactive(panelName);
    SceneObject* button = e.findIncludingInactive(buttonName);
    auto* close = button ? button->getComponent<qv::Button>() : nullptr;
    if (panel && close) back.closesWith(*panel, *close);
  }
}

}  // namespace

void buildMenuScene(Engine& e) {
  if (!e.findIncludingInactive("ControlSound")) buildSoundPlayer(e);
  const GameArt& art = *e.system<GameArt>();
  buildBackdrop(e, art);

  playState.mode.kind = PlayMode::Kind::levels;  // the menu picks the mode again: the levels unless a run is asked for
  SceneObject& controller = e.createObject("StartGame");
  auto& start = controller.addComponent<StartGame>();
  if (const auto* settings = e.system<qv::AppSettings>()) {
    start.urlMoregame = settings->values().getString("urlMoregame", "");
  }

  SceneObject& canvas = e.createObject("Canvas");
  canvas.addComponent<qv::Canvas>();
  SceneObject& panels = e.createObject("CanvasPanels");
  panels.addComponent<qv::Canvas>().setSortOrder(kPanelCanvasOrder);

  SceneObject& map = buildLevelMap(e, art, panels);
  SceneObject& panelSetting = buildSettingPanel(e, art, panels, start);
  SceneObject& panelOutGame = buildQuitPanel(e, art, panels, start);
  SceneObject& panelLoading = buildLoadingPanel(e, art, panels);
  start.panelOutGame = &panelOutGame;
  start.panelLoading = &panelLoading;
  setLevelMapLoading(map, &panelLoading);
  buildMainButtons(e, art, canvas, start, map, panelSetting);
  if (ControlEndgame::openLevelMap) {  // back from the closing panel: the player asked for the map
    ControlEndgame::openLevelMap = false;
    map.setActive(true);
  }
  buildLeaderboardPanels(e);
  buildRatingPrompt(e, art);
  buildRedirectPopUp(e, art, false);  // a scene setting: this build sends no one away

  auto& back = controller.addComponent<BackDeviceStart>();
  back.startGame = &start;
  back.outGame = panelOutGame.getComponent<OutGame>();
  wireBackKey(e, back);
}
