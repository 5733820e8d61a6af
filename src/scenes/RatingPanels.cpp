#include "scenes/RatingPanels.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "scenes/GameArt.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"
#include "services/Redirect.h"
#include "services/ReviewClickWindow.h"
#include "services/ReviewWindow.h"

#include <string>

namespace {

using qv::Engine;
using qv::SceneObject;
using qv::Vec2;

constexpr int kPromptCanvasOrder = 30;  // over the game's and the menu's panels alike
constexpr Vec2 kRibbon{760, 180};       // twice the ribbon picture, so its corners keep their shape
constexpr int kStars = 5;
constexpr float kStar = 118;
constexpr float kStarGap = 14;

SceneObject& promptCanvas(Engine& e, const char* name) {
  SceneObject& canvas = e.createObject(name);
  canvas.addComponent<qv::Canvas>().setSortOrder(kPromptCanvasOrder);
  return canvas;
}

// Five gold stars in a row: what the player is asked to give.
void starRow(Engine& e, const GameArt& art, SceneObject& parent, float fromTop) {
  const float step = kStar + kStarGap;
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on the parent by shifting the index by half of the last index before
    // scaling. With a step of 118 + 14 = 132, star 0 lands at (0 - 2) * 132 = -264, star 2 at 0
    // and star 4 at 264.
    const float x = (static_cast<float>(i) - 0.5f * (kStars - 1)) * step;
    // The anchor is the middle of the parent's top edge and y grows upward, so fromTop must be
    // negative to move the row down into the card.
    SceneObject& star =
        kit::element(e, "rateStar" + std::to_string(i + 1), parent, {0.5f, 1}, {x, fromTop}, {kStar, kStar});
    kit::image(star, art.star(true));
  }
}

}  // namespace

void buildRatingPrompt(Engine& e, const GameArt& art) {
  using namespace panelkit;
  SceneObject& canvas = promptCanvas(e, "CanvasReview");
  auto& prompt = canvas.addComponent<ReviewClickWindow>();
  SceneObject& panel = panelRoot(e, canvas, "ReviewClickWindow");
  prompt.panel = &panel;

  SceneObject& box = card(e, art, panel, {0, 20}, {840, 840});
  SceneObject& ribbon = kit::element(e, "rateRibbon", box, {0.5f, 1}, {0, -10}, kRibbon);
  kit::image(ribbon, art.headline(true));
  text(e, ribbon, "txtRateTitle", {0.5f, 0.5f}, {0, 6}, {640, 110}, "ENJOYING IT?", 70);
  text(e, box, "txtRateHint1", {0.5f, 1}, {0, -200}, {760, 56}, "If Quintavel makes you smile,", 42, kSoftText);
  text(e, box, "txtRateHint2", {0.5f, 1}, {0, -255}, {760, 56}, "tell us with a few stars!", 42, kSoftText);
  starRow(e, art, box, -375);

  // No callback is passed here, because the click goes to a component that can be added only once
  // wordButton has returned the object.
  SceneObject& rate = wordButton(e, art, box, "ReviewWindow", {0, 276}, {600, 170}, kGreen, "\u2605  RATE NOW", {});
  auto& rateButton = rate.addComponent<ReviewWindow>();
  rate.getComponent<qv::Button>()->onClick.subscribe([&rateButton] { rateButton.Click(); });
  wordButton(e, art, box, "ReviewClose", {0, 96}, {440, 120}, kGrey, "NOT NOW", [] { ReviewClickWindow::Close(); });
}

void buildRedirectPopUp(Engine& e, const GameArt& art, bool show) {
  using namespace panelkit;
  SceneObject& canvas = promptCanvas(e, "CanvasRedirect");
  auto& redirect = canvas.addComponent<Redirect>();
  redirect.show = show;
  SceneObject& popUp = panelRoot(e, canvas, "redirectPopUp");
  redirect.redirectPopUp = &popUp;

  SceneObject& box = card(e, art, popUp, {0, 20}, {840, 640});
  text(e, box, "txtRedirectTitle", {0.5f, 1}, {0, -90}, {700, 110}, "QUINTAVEL", 80);
  text(e, box, "txtRedirectHint", {0.5f, 1}, {0, -190}, {760, 56}, "Get the game from the store", 42, kSoftText);
  wordButton(e, art, box, "Redirect", {0, 250}, {600, 170}, kGreen, "\u25B6  OPEN STORE",
             [&redirect] { redirect.Click(); });
  wordButton(e, art, box, "RedirectClose", {0, 96}, {440, 120}, kGrey, "CLOSE", [&popUp] { popUp.setActive(false); });
}
