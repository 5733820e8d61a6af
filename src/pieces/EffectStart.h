#pragma once
// The level-start effect: plays its animation once and goes back to its pool two seconds after it starts.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class SkeletonAnimation;
}

class EffectStart : public qv::Component {
 public:
  /// The player of the effect's animation.
  qv::SkeletonAnimation* skeletonAnimation = nullptr;
  /// The name of the animation played.
  std::string anim;

  /// Starts the two-second timer, then the animation, not looping.
  void onEnabled() override;
};
