#pragma once
// A laser piece: every ball that passes fires a beam along its row, its column or both.

#include "platform/core/Component.h"

#include <cstdint>

class ItemLaser : public qv::Component {
 public:
  bool horizontal = false;
  bool vertical = false;
  bool cross = false;
  /// A ball has passed through it this turn.
  bool active = false;
  /// Its cell's list index.
  std::int32_t stt = 0;
};
