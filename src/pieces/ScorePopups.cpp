#include "pieces/ScorePopups.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr float kSmallest = 0.26f;            // em of the first block's label, world units
constexpr float kLargest = 0.4f;              // em once the chain is long
constexpr float kChainForLargest = 30;        // blocks into the volley where labels stop growing
constexpr qv::Color kFirst{1, 1, 1, 1};       // a short chain shows white...
constexpr qv::Color kLong{1, 0.7f, 0.2f, 1};  // ...a long one hot gold
constexpr float kPunch = 0.12f;               // seconds of the pop at the start

qv::Color blend(qv::Color a, qv::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ScorePopups::addLabel(qv::WorldText& label) {
  label.object().setActive(false);
  Popup popup;
  popup.text = &label;
  popups_.push_back(popup);
}

void ScorePopups::show(qv::Vec3 at, std::int32_t points) {
  if (popups_.empty()) return;
  Popup& popup = popups_[next_];
  next_ = (next_ + 1) % popups_.size();
  char digits[16] = {'+'};
  const auto end = std::to_chars(digits + 1, digits + sizeof digits, points).ptr;
  popup.text->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  const float chain = std::clamp(static_cast<float>(points) / 10.0f / kChainForLargest, 0.0f, 1.0f);
  popup.text->setColor(blend(kFirst, kLong, chain));
  popup.size = kSmallest + (kLargest - kSmallest) * chain;
  popup.from = at;
  popup.age = 0;
  popup.live = true;
  popup.text->object().setActive(true);
  pose(popup);
}

void ScorePopups::onUpdate() {
  const float dt = engine().time().deltaTime();
  for (Popup& popup : popups_) {
    if (!popup.live) continue;
    popup.age += dt;
    if (popup.age >= duration) {
      popup.live = false;
      popup.text->object().setActive(false);
      continue;
    }
    pose(popup);
  }
}

void ScorePopups::pose(Popup& popup) const {
  const float t = std::clamp(popup.age / duration, 0.0f, 1.0f);
  const float eased = 1 - (1 - t) * (1 - t);
  popup.text->transform().setPosition({popup.from.x, popup.from.y + rise * eased, popup.from.z});
  // A pop at the start, then a steady size; the last third fades.
  const float punch = popup.age < kPunch ? 1.0f + 0.35f * (1 - popup.age / kPunch) : 1.0f;
  popup.text->setFontSize(popup.size * punch);
  qv::Color c = popup.text->color();
  c.a = t < 0.66f ? 1.0f : 1.0f - (t - 0.66f) / 0.34f;
  popup.text->setColor(c);
}
