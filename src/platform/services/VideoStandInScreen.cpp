#include "platform/services/VideoStandInScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ArtKit.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSystem.h"

#include <charconv>
#include <string>
#include <utility>

namespace qv {
namespace {

// Above every canvas a game would make.
constexpr int kCanvasOrder = 1 << 20;
// Slice border of the pill sprite, the same 40 that build passes to ArtKit::panel.
constexpr float kPillBorder = 40;
constexpr Vec2 kFrame{1000, 562};
constexpr Color kBackdrop{0.015f, 0.016f, 0.024f, 1};
constexpr Color kFrameColor{0.07f, 0.085f, 0.13f, 1};
constexpr Color kSoft{1, 1, 1, 0.55f};
constexpr Color kTrack{1, 1, 1, 0.14f};
constexpr Color kAccent{1.0f, 0.74f, 0.18f, 1};

SceneObject& element(Engine& engine, const char* name, SceneObject& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
  SceneObject& object = engine.createObject(name, &parent);
  object.addComponent<RectTransform>().place(anchor, offset, size);
  return object;
}

UiImage& image(SceneObject& object, const Sprite& sprite, Color color) {
  auto& picture = object.addComponent<UiImage>();
  picture.setSprite(sprite);
  picture.setColor(color);
  return picture;
}

UiImage& pillImage(SceneObject& object, const Sprite& sprite, Color color) {
  UiImage& picture = image(object, sprite, color);
  // The sprite stays invalid when there is no render system; the image then keeps its plain colour
  // unsliced.
  if (sprite.valid()) picture.setSliced(kPillBorder);
  return picture;
}

UiLabel& label(SceneObject& object, std::string_view text, float size, Color color) {
  auto& words = object.addComponent<UiLabel>();
  words.setText(text);
  words.setFontSize(size);
  words.setColor(color);
  return words;
}

}  // namespace

VideoStandInScreen::VideoStandInScreen(Engine& engine, std::function<void()> onSkip)
    : engine_(engine), onSkip_(std::move(onSkip)) {}

void VideoStandInScreen::open() {
  if (!root_) build();
  open_ = true;
  // No countdown value equals -1, so the first showProgress after opening always writes the label,
  // even if the number matches the previous video's last one.
  secondsShown_ = -1;
  root_->setActive(true);
  if (auto* ui = engine_.system<UiSystem>()) ui->setModal(root_);
  if (auto* input = engine_.system<Input>()) input->setBackKeyHeld(true);
}

void VideoStandInScreen::close() {
  // Closing while not open would clear a modal root or back-key hold set by someone else, and
  // root_ is null before the first open.
  if (!open_) return;
  open_ = false;
  root_->setActive(false);
  if (auto* ui = engine_.system<UiSystem>()) ui->setModal(nullptr);
  if (auto* input = engine_.system<Input>()) input->setBackKeyHeld(false);
}

void VideoStandInScreen::showProgress(float played, int secondsLeft) {
  if (!root_) return;
  bar_->setFillAmount(played);
  // Offsets run from the track's centre: with a width of 1000, a share of 0 gives -500, 0.25 gives
  // -250 and 1 gives 500.
  playhead_->object().getComponent<RectTransform>()->setAnchoredPosition({kFrame.x * (played - 0.5f), 0});
  // Called every frame while playing, but the text is rewritten only when the whole second
  // changes.
  if (secondsLeft == secondsShown_) return;
  secondsShown_ = secondsLeft;
  // Twelve characters hold any 32-bit int, whose longest form has eleven, so the conversion cannot
  // run out of room. No terminator is written, hence the explicit length below.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, secondsLeft).ptr;
  secondsLeft_->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void VideoStandInScreen::build() {
  Sprite pill, dot;
  if (auto* render = engine_.system<RenderSystem>()) {
    pill = render->textures().sprite(render->textures().add(ArtKit::panel(192, 192, 40)));
    dot = render->textures().sprite(render->textures().add(ArtKit::ball(64)));
  }
  root_ = &engine_.createObject("VideoStandIn");
  root_->addComponent<Canvas>().setSortOrder(kCanvasOrder);
  engine_.keepAcrossScenes(*root_);

  SceneObject& backdrop = element(engine_, "VideoBackdrop", *root_, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  backdrop.getComponent<RectTransform>()->stretch();
  image(backdrop, Sprite{}, kBackdrop).setRaycastTarget(true);

  SceneObject& frame = element(engine_, "VideoFrame", backdrop, {0.5f, 0.5f}, {0, 120}, kFrame);
  image(frame, Sprite{}, kFrameColor);
  label(element(engine_, "VideoPlayGlyph", frame, {0.5f, 0.5f}, {12, 0}, {300, 260}), "\u25B6", 220, {1, 1, 1, 0.18f});

  SceneObject& track =
      element(engine_, "VideoTrack", backdrop, {0.5f, 0.5f}, {0, 120 - kFrame.y / 2 - 8}, {kFrame.x, 14});
  image(track, Sprite{}, kTrack);
  SceneObject& fill = element(engine_, "VideoProgress", track, {0.5f, 0.5f}, {0, 0}, {kFrame.x, 14});
  bar_ = &image(fill, Sprite{}, kAccent);
  bar_->setFillMethod(FillMethod::horizontal);
  bar_->setFillOrigin(FillOrigin::left);
  bar_->setFillAmount(0);
  playhead_ =
      &image(element(engine_, "VideoPlayhead", track, {0.5f, 0.5f}, {-kFrame.x / 2, 0}, {40, 40}), dot, {1, 1, 1, 1});

  SceneObject& badge = element(engine_, "VideoBadge", backdrop, {0, 1}, {190, -110}, {260, 100});
  pillImage(badge, pill, {1, 1, 1, 0.12f});
  label(element(engine_, "VideoBadgeText", badge, {0.3f, 0.5f}, {0, 2}, {130, 70}), "AD", 46, kSoft);
  secondsLeft_ = &label(element(engine_, "VideoSecondsLeft", badge, {0.75f, 0.5f}, {0, 2}, {90, 70}), "", 50, kAccent);

  SceneObject& skip = element(engine_, "VideoSkip", backdrop, {1, 1}, {-200, -110}, {300, 110});
  auto& skipButton = skip.addComponent<Button>();
  skipButton.setTargetImage(&pillImage(skip, pill, {1, 1, 1, 0.2f}));
  skipButton.onClick.subscribe([this] {
    if (onSkip_) onSkip_();
  });
  label(element(engine_, "VideoSkipText", skip, {0.5f, 0.5f}, {0, 3}, {240, 80}), "SKIP  \u25B6\u25B6", 44,
        {1, 1, 1, 0.9f});

  label(element(engine_, "VideoCaption", backdrop, {0.5f, 0.5f}, {0, 120 - kFrame.y / 2 - 110}, {900, 70}),
        "Watch to the end for your reward", 44, kSoft);
  root_->setActive(false);
}

}  // namespace qv
