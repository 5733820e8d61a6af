#include "Fingers.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "play/GameControll.h"

namespace chaos {
namespace {

// Per frame: a finger that is up goes down, one that is down lifts, moves; the back key goes down.
constexpr float kPress = 0.05f;
constexpr float kSecondPress = 0.02f;
constexpr float kLift = 0.08f;
constexpr float kMove = 0.6f;
constexpr float kBack = 0.004f;
constexpr float kStride = 40;  // output pixels a move may go each way

qv::Vec2 inside(qv::Random& random, const qv::UiRect& r) {
  return {random.range(r.x, r.xMax()), random.range(r.y, r.yMax())};
}

const qv::UiRect* rectOf(const qv::Component* element) {
  const qv::RectTransform* rect = element ? element->object().getComponent<qv::RectTransform>() : nullptr;
  return rect ? &rect->screenRect() : nullptr;
}

}  // namespace

qv::Vec2 Fingers::target(qv::Engine& engine) {
  qv::UiSystem* ui = engine.system<qv::UiSystem>();
  const auto* input = engine.system<qv::Input>();
  const qv::Viewport screen = input ? input->viewport() : qv::Viewport{};
  const qv::UiRect whole{0, 0, static_cast<float>(screen.outputWidth), static_cast<float>(screen.outputHeight)};
  const GameControll* game = GameControll::instane;
  const int pick = random_.range(0, 100);
  if (pick < 40 && ui) {
    ui->layout();
    buttons_.clear();
    for (qv::UiBehaviour* element : ui->elements()) {
      if (auto* button = dynamic_cast<qv::Button*>(element)) buttons_.push_back(button);
    }
    if (!buttons_.empty()) {
      const qv::UiRect* r =
          rectOf(buttons_[static_cast<std::size_t>(random_.range(0, static_cast<int>(buttons_.size())))]);
      if (r) return inside(random_, *r);
    }
  }
  if (pick < 55 && game && game->slider) {
    if (const qv::UiRect* r = rectOf(game->slider)) return inside(random_, *r);
  }
  if (pick < 85 && game && game->touchArea) {
    if (const qv::UiRect* r = rectOf(game->touchArea)) return inside(random_, *r);
  }
  return inside(random_, whole);
}

void Fingers::play(qv::Engine& engine) {
  auto* input = engine.system<qv::Input>();
  if (!input) return;
  for (Finger& finger : fingers_) {
    if (!finger.down) {
      const bool other = fingers_[0].down || fingers_[1].down;
      if (!chance(other ? kSecondPress : kPress)) continue;
      finger.at = target(engine);
      finger.down = true;
      input->pushPointer(qv::PointerPhase::Down, finger.id, finger.at);
    } else if (chance(kLift)) {
      finger.down = false;
      input->pushPointer(qv::PointerPhase::Up, finger.id, finger.at);
    } else if (chance(kMove)) {
      // Mostly upwards, as an aim is dragged.
      finger.at += qv::Vec2{random_.range(-kStride, kStride), random_.range(-kStride, 0.5f * kStride)};
      input->pushPointer(qv::PointerPhase::Move, finger.id, finger.at);
    }
  }
  if (chance(kBack)) input->pushBackKey();
}

}  // namespace chaos
