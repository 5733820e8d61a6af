#pragma once
// The look of a breaking block: shards fly out from the centre, spin and fade. The shards are child
// sprites made once with the effect's template; each activation only moves and fades them.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <string_view>
#include <vector>

namespace qv {
class SceneObject;
class SpriteRenderer;
}  // namespace qv

class BreakBurst : public qv::Component {
 public:
  /// Seconds of game time the shards take to fly out and fade.
  float duration = 0.6f;
  /// How far the longest-flying shard ends from the centre, in world units.
  float distance = 0.75f;

  /// Adds a shard; the burst spreads its shards evenly round the centre, in the order added.
  void addShard(qv::SpriteRenderer& shard);
  /// The shards, in the order added.
  const std::vector<qv::SpriteRenderer*>& shards() const { return shards_; }

  /// Starts a burst from the centre.
  void onEnabled() override;

 private:
  qv::Routine burst();
  void pose(float progress);

  std::vector<qv::SpriteRenderer*> shards_;
  float turn_ = 0;  // degrees; moves on every burst, so no two breaks in a row look the same
};

/// Adds a BreakBurst to `root` (unless it has one) and `count` shard children drawing `shard` on
/// `sortingLayer`, for a block-break template to call once.
void addBreakBurstShards(qv::SceneObject& root, const qv::Sprite& shard, int count,
                         std::string_view sortingLayer = "Default");
