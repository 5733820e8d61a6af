#pragma once
// An extra-ball piece: the first ball that touches it adds one ball.

#include "platform/core/Component.h"

#include <cstdint>

class ItemPlusBall : public qv::Component {
 public:
  /// Collected already.
  bool active = false;
  /// Its cell's list index.
  std::int32_t stt = 0;
};
