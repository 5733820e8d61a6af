#include "pieces/StageBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kSwell = 0.22f;    // seconds to grow in
constexpr float kFadeFrom = 0.7f;  // share of the duration where the fade starts

}  // namespace

void StageBanner::show(int stage) {
  if (title) title->setText("STAGE " + std::to_string(stage));
}

void StageBanner::showTitle(const char* words) {
  if (title) title->setText(words);
}

void StageBanner::onEnabled() {
  pose(0);
  startRoutine(play());
}

qv::Routine StageBanner::play() {
  float age = 0;
  while (age < duration) {
    co_await qv::NextFrame{};
    age += engine().time().deltaTime();
    pose(age);
  }
}

void StageBanner::pose(float age) {
  const float grow = std::clamp(age / kSwell, 0.0f, 1.0f);
  // Overshoots a little, then settles: a pop, not a slide.
  const float scale = 0.6f + 0.4f * grow + 0.12f * grow * (1 - grow) * 4;
  const float t = duration > 0 ? age / duration : 1;
  const float alpha =
      t < kFadeFrom ? std::min(1.0f, grow * 1.5f) : std::max(0.0f, 1 - (t - kFadeFrom) / (1 - kFadeFrom));
  if (title) {
    title->transform().setLocalScale({scale, scale, 1});
    qv::Color c = title->color();
    c.a = alpha;
    title->setColor(c);
  }
  if (band) {
    band->transform().setLocalScale({0.4f + 0.6f * grow, 1, 1});
    qv::Color c = band->color();
    c.a = alpha * 0.55f;
    band->setColor(c);
  }
}
