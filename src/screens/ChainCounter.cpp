#include "screens/ChainCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "play/GameControll.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr float kPopSeconds = 0.16f;
constexpr float kPopScale = 0.3f;  // extra size at the start of a pop
constexpr float kFadeSeconds = 0.4f;

}  // namespace

int ChainCounter::chain() const {
  // The volley is in flight from its launch (the turn closes) until its turn's end (ballEnd).
  const bool inFlight = game && !game->endTurn && !game->ballEnd;
  return inFlight ? game->volleyChain() : 0;
}

void ChainCounter::onEnabled() {
  shown_ = 0;
  alpha_ = 0;
  setAlpha(0);
}

void ChainCounter::onUpdate() {
  const float dt = engine().time().deltaTime();
  const int now = chain();
  if (now >= showFrom && now != shown_) {
    shown_ = now;
    popAge_ = 0;
    char digits[20] = "CHAIN x";
    constexpr std::size_t kWord = 7;
    const auto end = std::to_chars(digits + kWord, digits + sizeof digits, now).ptr;
    if (count) count->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  const bool counting = now >= showFrom;
  if (!counting) shown_ = 0;
  const float target = counting ? 1.0f : 0.0f;
  if (alpha_ == target && popAge_ >= kPopSeconds) return;
  alpha_ = counting ? 1.0f : std::max(0.0f, alpha_ - dt / kFadeSeconds);
  popAge_ = std::min(kPopSeconds, popAge_ + dt);
  const float pop = 1 + kPopScale * (1 - popAge_ / kPopSeconds);
  if (count) count->transform().setLocalScale({pop, pop, 1});
  setAlpha(alpha_);
}

void ChainCounter::setAlpha(float alpha) {
  if (!count) return;
  // Hidden rather than drawn clear: an idle counter costs the frame nothing.
  count->object().setActive(alpha > 0);
  qv::Color c = count->color();
  c.a = alpha;
  count->setColor(c);
}
