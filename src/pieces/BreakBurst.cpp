#include "pieces/BreakBurst.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kShardSize = 0.22f;              // world units
constexpr float kGoldenAngle = 137.50776f;       // degrees
constexpr float kReach[] = {1.0f, 0.7f, 0.85f};  // shares of the distance, so the ring looks broken
constexpr float kSpin = 220;                     // degrees over the whole burst
constexpr float kEndScale = 0.5f;

}  // namespace

void BreakBurst::addShard(qv::SpriteRenderer& shard) { shards_.push_back(&shard); }

void BreakBurst::onEnabled() {
  turn_ = std::fmod(turn_ + kGoldenAngle, 360.0f);
  startRoutine(burst());
}

qv::Routine BreakBurst::burst() {
  float t = 0;
  while (true) {
    const float progress = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
    pose(progress);
    if (progress >= 1) break;
    co_await qv::NextFrame{};
    t += engine().time().deltaTime();
  }
}

void BreakBurst::pose(float progress) {
  const float out = 1 - (1 - progress) * (1 - progress);  // fast at first, settling at the end
  const float scale = 1 + (kEndScale - 1) * progress;
  const float spacing = 360.0f / static_cast<float>(std::max<std::size_t>(shards_.size(), 1));
  for (std::size_t i = 0; i < shards_.size(); ++i) {
    qv::SpriteRenderer& shard = *shards_[i];
    const float angle = (turn_ + spacing * static_cast<float>(i)) * qv::kDegToRad;
    const float reach = distance * kReach[i % std::size(kReach)] * out;
    qv::Transform& t = shard.transform();
    t.setLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0});
    t.setLocalEulerAngles({0, 0, (i % 2 ? kSpin : -kSpin) * progress});
    t.setLocalScale({scale, scale, 1});
    qv::Color c = shard.color();
    c.a = 1 - progress * progress;  // bright for most of the flight, gone at its end
    shard.setColor(c);
  }
}

void addBreakBurstShards(qv::SceneObject& root, const qv::Sprite& shard, int count, std::string_view sortingLayer) {
  BreakBurst* burst = root.getComponent<BreakBurst>();
  if (!burst) burst = &root.addComponent<BreakBurst>();
  // Calling this again for the same root adds further shards to the existing burst, with names
  // starting at "shard0" again.
  for (int i = 0; i < count; ++i) {
    qv::SceneObject& piece = root.engine().createObject("shard" + std::to_string(i), &root);
    auto& renderer = piece.addComponent<qv::SpriteRenderer>();
    renderer.setSprite(shard);
    renderer.setSize({kShardSize, kShardSize});
    renderer.setSortingLayerName(sortingLayer);
    burst->addShard(renderer);
  }
}
