#include "scenes/LevelMap.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "scenes/GameArt.h"
#include "scenes/MapArt.h"
#include "scenes/SceneKit.h"
#include "screens/LevelList.h"
#include "screens/LevelRow.h"
#include "screens/Pulse.h"
#include "screens/RowPath.h"
#include "screens/SelectLevel.h"
#include "sound/ControlSound.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace {

using qv::Color;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

// Reference pixels of the canvas. A row holds five buttons on a gentle arch, centred on the screen; the path
// turns up to the next row beside the row's last button in play order.
constexpr float kRowHeight = 270;
constexpr Vec2 kRowAnchor{0.5f, 0};  // every piece of a row is placed from the middle of its foot
constexpr std::array<float, 5> kColumnX{-400, -200, 0, 200, 400};
constexpr std::array<float, 5> kArch{0, 22, 30, 22, 0};
constexpr float kButtonY = 140;   // centre of the row's outer buttons above its bottom
// The glow is 1.55 times this size, so it reaches 99 from the centre. Above the highest button, at
// 140 + 30, that ends at about 269, just inside the row height of 270.
constexpr float kDisc = 128;      // a button's diameter
// The outermost dots are centred at 140 - 82 = 58 and 940 + 82 = 1022, which keeps them on the
// 1080-wide canvas.
constexpr float kTurnBulge = 82;  // how far the turn swings out beside the row
constexpr float kDotSize = 20;
constexpr float kDotStep = 22;
constexpr float kDotClearance = kDisc * 0.5f + 8;  // the path stops short of the buttons
constexpr float kHeaderHeight = 236;
constexpr float kListBottom = 24;

constexpr Color kDiscColor{0.26f, 0.74f, 0.46f, 1};
constexpr Color kStarColor{1.0f, 0.8f, 0.22f, 1};
constexpr Color kGlowColor{1.0f, 0.82f, 0.3f, 1};
constexpr Color kPathLit{1.0f, 0.84f, 0.36f, 1};
constexpr Color kPathUnlit{0.8f, 0.86f, 1.0f, 0.34f};
constexpr Color kLockColor{0.93f, 0.93f, 1.0f, 1};
constexpr Color kHeaderColor{0.06f, 0.05f, 0.16f, 0.82f};
constexpr Color kCloseColor{0.95f, 0.38f, 0.42f, 1};
constexpr Color kSparkle{1, 1, 1, 0.55f};

// `column` runs from 0 to 4, left to right; it indexes the arrays unchecked.
Vec2 buttonCentre(int column) {
  return {kColumnX[static_cast<std::size_t>(column)], kButtonY + kArch[static_cast<std::size_t>(column)]};
}

// Points every kDotStep along `at(t)` for t in 0..1, sampled finely, leaving out the parts near either end.
template <class Curve>
std::vector<Vec2> dotsAlong(Curve at) {
  // Must be fine compared with kDotStep, since a dot can only land on a sample. On a 200-long gap
  // the samples lie half a pixel apart, so the spacing overshoots by no more than that.
  constexpr int kSamples = 400;
  std::vector<Vec2> dots;
  const Vec2 from = at(0.0f);
  const Vec2 to = at(1.0f);
  float travelled = 0;
  float next = 0;
  Vec2 previous = from;
  for (int i = 0; i <= kSamples; ++i) {
    const Vec2 p = at(static_cast<float>(i) / kSamples);
    travelled += (p - previous).length();
    previous = p;
    // The distance is the straight line to each end, not the length along the curve. Skipped
    // samples still add to `travelled`, so the first point outside the clearance gets a dot at
    // once. A 200-long gap keeps about 56 between clearances of 72, room for three dots, 22 apart.
    if ((p - from).length() < kDotClearance || (p - to).length() < kDotClearance) continue;
    if (travelled < next) continue;
    dots.push_back(p);
    next = travelled + kDotStep;
  }
  return dots;
}

std::vector<qv::UiImage*> pathDots(Engine& e, const MapArt& art, SceneObject& row, const std::vector<Vec2>& points) {
  std::vector<qv::UiImage*> dots;
  for (const Vec2 p : points) {
    SceneObject& dot = kit::element(e, "PathDot", row, kRowAnchor, p, {kDotSize, kDotSize});
    dots.push_back(&kit::image(dot, art.dot()));
  }
  return dots;
}

// Fills the row's path with four gaps, where gap c joins columns c and c + 1, and two turns, where
// 0 is on the left and 1 on the right. Both turns are built because the template cannot know on
// which side its row's path climbs.
void buildPath(Engine& e, const MapArt& art, SceneObject& row) {
  auto& path = row.addComponent<RowPath>();
  path.lit = kPathLit;
  path.unlit = kPathUnlit;
  for (int c = 0; c < 4; ++c) {
    const Vec2 a = buttonCentre(c);
    const Vec2 b = buttonCentre(c + 1);
    path.gaps[static_cast<std::size_t>(c)] = pathDots(e, art, row, dotsAlong([=](float t) { return a + (b - a) * t; }));
  }
  for (int side = 0; side < 2; ++side) {
    const Vec2 start = buttonCentre(side == 0 ? 0 : 4);
    const float out = side == 0 ? -kTurnBulge : kTurnBulge;
    // Half an ellipse from this row's end button up to the one above it.
    const auto turn = [=](float t) {
      // The angle runs from -90 to 90 degrees. At t = 0 the point is the button itself, at t = 0.5
      // it is 82 out and 135 up, and at t = 1 it is 270 up, the same column one row higher. The
      // last dots therefore lie above this row's own top edge.
      const float angle = (t - 0.5f) * 3.14159265f;
      return Vec2{start.x + out * std::cos(angle), start.y + kRowHeight * 0.5f * (1 + std::sin(angle))};
    };
    path.turns[static_cast<std::size_t>(side)] = pathDots(e, art, row, dotsAlong(turn));
  }
}

// A level button without its number, which buildRow adds.
SelectLevel& buildLevelButton(Engine& e, const MapArt& art, SceneObject& row, int column) {
  SceneObject& o = kit::element(e, "Level", row, kRowAnchor, buttonCentre(column), {kDisc, kDisc});
  auto& select = o.addComponent<SelectLevel>();

  SceneObject& effect = kit::element(e, "effect", o, {0.5f, 0.5f}, {0, 0}, {kDisc * 1.55f, kDisc * 1.55f});
  kit::image(effect, art.glow(), kGlowColor);
  effect.addComponent<Pulse>();
  qv::UiImage& disc =
      kit::image(kit::element(e, "Disc", o, {0.5f, 0.5f}, {0, 0}, {kDisc, kDisc}), art.disc(), kDiscColor);

  auto& button = o.addComponent<qv::Button>();
  button.setTargetImage(&disc);
  button.onClick.subscribe([&select] { select.Level(); });

  select.button = &button;
  select.imgLock =
      &kit::image(kit::element(e, "imgLock", o, {0.5f, 0.5f}, {0, -64}, {54, 54}), art.padlock(), kLockColor);
  select.starOn = art.star(true);
  select.starOff = art.star(false);
  constexpr std::array<Vec2, 3> kStarAt{Vec2{-44, -98}, Vec2{0, -108}, Vec2{44, -98}};
  for (std::size_t i = 0; i < kStarAt.size(); ++i) {
    SceneObject& star = kit::element(e, "star" + std::to_string(i + 1), o, {0.5f, 0.5f}, kStarAt[i], {44, 44});
    select.stars[i] = &kit::image(star, select.starOff, kStarColor);
  }
  select.effect = &effect;
  return select;
}

SceneObject& buildRow(Engine& e, const MapArt& art) {
  SceneObject& row = e.createObject("LevelRow");
  row.addComponent<qv::RectTransform>().stretch();
  buildPath(e, art, row);
  auto& buttons = row.addComponent<LevelRow>();
  for (int c = 0; c < 5; ++c) buttons.selectLevel.push_back(&buildLevelButton(e, art, row, c));
  // The numbers come after every button, so the row's pictures draw in one batch and its digits in another.
  SceneObject& labels = e.createObject("Labels", &row);
  labels.addComponent<qv::RectTransform>().stretch();
  for (int c = 0; c < 5; ++c) {
    SceneObject& label =
        kit::element(e, "txtLevel", labels, kRowAnchor, buttonCentre(c) + Vec2{0, 4}, {kDisc - 24, 70});
    buttons.selectLevel[static_cast<std::size_t>(c)]->txtLevel = &kit::label(label, "", 58);
  }
  return row;
}

void buildHeader(Engine& e, const GameArt& art, const MapArt& mapArt, SceneObject& panel) {
  SceneObject& header = kit::element(e, "Header", panel, {0.5f, 1}, {0, -kHeaderHeight * 0.5f}, {1080, kHeaderHeight});
  // The anchors now span the panel's width, so the size's x becomes an addition to that width and
  // must go to 0. Left at 1080, the header would be 1080 wider than the panel.
  header.getComponent<qv::RectTransform>()->setAnchors({0, 1}, {1, 1});
  header.getComponent<qv::RectTransform>()->setSizeDelta({0, kHeaderHeight});
  kit::image(header, qv::Sprite{}, kHeaderColor);
  kit::label(kit::element(e, "txtTitle", header, {0.5f, 0.5f}, {30, 0}, {640, 110}), "SELECT LEVEL", 76);

  SceneObject& close = kit::element(e, kLevelMapClose, header, {0, 0.5f}, {110, 0}, {124, 124});
  // The handler is a placeholder: setLevelMapClose replaces it once the header is complete.
  kit::button(close, art.roundButton(), kCloseColor, [] {});
  kit::image(kit::element(e, "ButtonCloseMapArrow", close, {0.5f, 0.5f}, {-2, 4}, {80, 80}), mapArt.arrow());
}

// A few faint sparkles on the sky; they stay put while the map scrolls, like distant stars. Each sits at its
// share of the screen, so they spread over a screen of any shape.
void buildSky(Engine& e, const MapArt& mapArt, SceneObject& panel) {
  constexpr std::array<Vec2, 9> kAt{Vec2{90, 1560},  Vec2{1010, 1380}, Vec2{60, 980},   Vec2{1030, 760}, Vec2{70, 420},
                                    Vec2{1010, 180}, Vec2{980, 1620},  Vec2{110, 1180}, Vec2{40, 640}};
  for (std::size_t i = 0; i < kAt.size(); ++i) {
    const float size = 26 + static_cast<float>(i % 3) * 12;
    const Vec2 share{kAt[i].x / qv::Canvas::kReferenceSize.x, kAt[i].y / qv::Canvas::kReferenceSize.y};
    kit::image(kit::element(e, "Sparkle", panel, share, {0, 0}, {size, size}), mapArt.sparkle(), kSparkle);
  }
}

}  // namespace

SceneObject& buildLevelMap(Engine& e, const GameArt& art, SceneObject& canvas) {
  const MapArt* mapArtFound = MapArt::of(e);
  SceneObject& panel = kit::element(e, kLevelMapPanel, canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel.getComponent<qv::RectTransform>()->stretch();
  auto& list = panel.addComponent<LevelList>();
  panel.addComponent<qv::Panel>();
  panel.setActive(false);
  // The bare panel is still returned, so callers always get a valid object. It has no list or
  // close arrow, and setLevelMapClose then only logs.
  if (!mapArtFound) {
    qv::log("Level map: no render system, so the map has no pictures");
    return panel;
  }
  const MapArt& mapArt = *mapArtFound;
  // The sky covers the whole panel and takes the taps that miss a button, so they do not reach
  // what lies behind the map.
  kit::image(panel, mapArt.sky()).setRaycastTarget(true);
  buildSky(e, mapArt, panel);

  SceneObject& view = e.createObject("LevelScroll", &panel);
  view.addComponent<qv::RectTransform>().stretch(0, kListBottom, 0, kHeaderHeight);
  view.addComponent<qv::ScrollView>();
  auto& recycling = view.addComponent<qv::RecyclingList>();
  recycling.setRowHeight(kRowHeight);
  // The list calls this after buildLevelMap has returned. Holding `mapArt` by reference works
  // because the engine owns it as a system; a local object would be gone by then.
  recycling.setRowTemplate([&mapArt](Engine& engine) -> SceneObject& { return buildRow(engine, mapArt); });
  list.list = &recycling;

  buildHeader(e, art, mapArt, panel);
  setLevelMapClose(panel, [&panel] { panel.setActive(false); });
  return panel;
}

// Stores the pointer without taking ownership. Without a LevelList on `map` the call does nothing.
void setLevelMapLoading(SceneObject& map, SceneObject* panelLoading) {
  if (auto* list = map.getComponent<LevelList>()) list->panelLoading = panelLoading;
}

void setLevelMapClose(SceneObject& map, std::function<void()> onClose) {
  SceneObject* close = map.findChild("Header") ? map.findChild("Header")->findChild(kLevelMapClose) : nullptr;
  auto* button = close ? close->getComponent<qv::Button>() : nullptr;
  if (!button) {
    qv::log("Level map: no close arrow to wire");
    return;
  }
  button->onClick.clear();
  button->onClick.subscribe([onClose = std::move(onClose)] {
    ControlSound::player().PlaySoundButton();
    onClose();
  });
}
