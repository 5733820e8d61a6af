#include "scenes/MoreAppPanel.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "scenes/GameArt.h"
#include "scenes/SceneKit.h"
#include "screens/BackDeviceGame.h"
#include "screens/LoadingDots.h"
#include "services/AdsItem.h"
#include "services/MoreAppController.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

using qv::Color;
using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

constexpr int kCanvasOrder = 30;  // above the game's and the menu's panels
constexpr Color kDim{0.02f, 0.03f, 0.09f, 0.8f};
constexpr Color kCard{0.17f, 0.21f, 0.42f, 1};
constexpr Color kTile{0.09f, 0.11f, 0.24f, 1};
constexpr Color kGreen{0.3f, 0.82f, 0.42f, 1};
constexpr Color kClose{0.9f, 0.32f, 0.36f, 1};
constexpr Color kPlaceholder{1, 1, 1, 0.05f};  // the picture's frame while it loads
constexpr float kInset = 12;                   // the tile's rim round its picture
constexpr int kSpinnerDots = 8;

struct TileShape {
  Vec2 offset;  // from the card's top centre
  Vec2 size;
  Vec2 picture;  // the picture's frame; the rest of the tile is words
};

// Big on top, two small side by side, the more-apps strip at the foot.
constexpr std::array<TileShape, 4> kTiles{{
    {{0, -200}, {880, 520}, {856, 496}},
    {{-225, -740}, {430, 430}, {406, 406}},
    {{225, -740}, {430, 430}, {406, 406}},
    {{0, -1190}, {880, 240}, {216, 216}},
}};

void spinner(Engine& e, const GameArt& art, SceneObject& tile, AdsItem& item, Vec2 centre) {
  SceneObject& loading = kit::element(e, "Loading", tile, {0.5f, 0.5f}, centre, {160, 160});
  auto& dots = loading.addComponent<LoadingDots>();
  for (int i = 0; i < kSpinnerDots; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSpinnerDots;
    // Dot 0 lands at (0, 62) and dot 2, a quarter turn on, at (62, 0). The dots are listed in this
    // same order, so stepping through the list goes round the ring.
    const Vec2 at{62 * std::sin(angle), 62 * std::cos(angle)};  // clockwise from the top
    SceneObject& dot = kit::element(e, "dot" + std::to_string(i), loading, {0.5f, 0.5f}, at, {34, 34});
    dots.dots.push_back(&kit::image(dot, art.roundButton(), {1, 1, 1, 1}));
  }
  item.Loading = &loading;
}

void tile(Engine& e, const GameArt& art, SceneObject& card, MoreAppController& controller, int index) {
  const TileShape& shape = kTiles[static_cast<std::size_t>(index)];
  SceneObject& o = kit::element(e, "AdsItem" + std::to_string(index), card, {0.5f, 1}, shape.offset, shape.size);
  o.getComponent<qv::RectTransform>()->setPivot({0.5f, 1});
  auto& item = o.addComponent<AdsItem>();
  item.imageindex = index;
  kit::button(o, art.panel(), kTile, [&item] { item.ImageClick(); });
  o.getComponent<qv::UiImage>()->setSliced(36);

  const bool strip = shape.picture.x < shape.size.x * 0.5f;
  const Vec2 pictureAt = strip ? Vec2{kInset + shape.picture.x * 0.5f - shape.size.x * 0.5f, 0} : Vec2{0, 0};
  SceneObject& picture = kit::element(e, "AppImage", o, {0.5f, 0.5f}, pictureAt, shape.picture);
  item.AppImage = &kit::image(picture, qv::Sprite{}, kPlaceholder);
  if (strip) {
    SceneObject& words = kit::element(e, "txtMoreGames", o, {0.5f, 0.5f}, {pictureAt.x + 380, 0}, {480, 120});
    kit::label(words, "MORE FREE GAMES  \u25B6", 46);
  }
  spinner(e, art, o, item, pictureAt);

  // The badge sits in the picture's lower right corner.
  const float badge = strip ? 64 : 96;
  const Vec2 corner{pictureAt.x + shape.picture.x * 0.5f - badge * 0.5f - 10,
                    -shape.picture.y * 0.5f + badge * 0.5f + 10};
  SceneObject& mark = kit::element(e, "download", o, {0.5f, 0.5f}, corner, {badge, badge});
  item.download = &kit::image(mark, art.roundButton(), kGreen);
  SceneObject& arrow = kit::element(e, "downloadArrow", mark, {0.5f, 0.5f}, {0, 2}, {badge, badge});
  kit::label(arrow, "\u2193", badge * 0.62f);
  mark.setActive(false);
  controller.adsItems.push_back(&item);
}

// Closing with the button leaves the game's back key free to pause again.
void closeMoreApp() {
  MoreAppController::HideSmartMoreApp();
  if (BackDeviceGame::status == gameBack::kPromotion) BackDeviceGame::status = gameBack::kPlaying;
}

}  // namespace

void buildMoreApp(Engine& e, const GameArt& art) {
  // The controller outlives scene loads, so later scenes find it here, active or not, and add no
  // second one.
  if (e.findIncludingInactive("MoreAppController")) return;
  SceneObject& root = e.createObject("MoreAppController");
  auto& controller = root.addComponent<MoreAppController>();
  SceneObject& canvas = e.createObject("CanvasMoreApp", &root);
  canvas.addComponent<qv::Canvas>().setSortOrder(kCanvasOrder);

  SceneObject& panel = kit::element(e, "SmartMoreApp", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel.getComponent<qv::RectTransform>()->stretch();
  // The dim area takes touches itself, so a tap beside the card does not reach what lies below.
  kit::image(panel, qv::Sprite{}, kDim).setRaycastTarget(true);
  panel.addComponent<qv::Panel>();

  SceneObject& card = kit::element(e, "SmartMoreAppCard", panel, {0.5f, 0.5f}, {0, -10}, {960, 1500});
  kit::image(card, art.panel(), kCard).setSliced(40);
  SceneObject& title = kit::element(e, "txtMoreApp", card, {0.5f, 1}, {0, -100}, {700, 90});
  kit::label(title, "YOU MAY ALSO LIKE", 62);
  for (int index = 0; index < 4; ++index) tile(e, art, card, controller, index);

  SceneObject& shut = kit::element(e, "HideSmartMoreApp", card, {1, 1}, {-30, -30}, {120, 120});
  kit::button(shut, art.roundButton(), kClose, closeMoreApp);
  SceneObject& cross = kit::element(e, "HideSmartMoreAppText", shut, {0.5f, 0.5f}, {0, 2}, {100, 100});
  kit::label(cross, "\u2715", 58);

  panel.setActive(false);
  controller.SmartMoreApp = &panel;
}
