#pragma once
// A wall of the board's frame: flashes when a ball bounces off it.

#include "platform/core/Component.h"

namespace qv {
class Animator;
}

class WallControl : public qv::Component {
 public:
  /// The wall's animator, with a state "wallFlicker".
  qv::Animator* anim = nullptr;

  /// Plays "wallFlicker".
  void onContactBegin(const qv::Contact& contact) override;
};
