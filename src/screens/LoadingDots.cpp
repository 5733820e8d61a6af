#include "screens/LoadingDots.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace {
constexpr float kDimmest = 0.2f;
}

void LoadingDots::onUpdate() {
  if (dots.empty()) return;
  phase_ = std::fmod(phase_ + turnsPerSecond * engine().time().unscaledDeltaTime(), 1.0f);
  const float count = static_cast<float>(dots.size());
  for (std::size_t i = 0; i < dots.size(); ++i) {
    // How far behind the bright spot this dot is, 0 to 1 of a turn.
    const float behind = std::fmod(phase_ - static_cast<float>(i) / count + 1.0f, 1.0f);
    qv::Color color = dots[i]->color();
    color.a = kDimmest + (1 - kDimmest) * (1 - behind);
    dots[i]->setColor(color);
  }
}
