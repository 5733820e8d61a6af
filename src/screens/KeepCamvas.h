#pragma once
// Keeps a canvas's object alive across scene loads.

#include "platform/core/Component.h"

namespace qv {
class Canvas;
}

class KeepCamvas : public qv::Component {
 public:
  /// The canvas that is kept (the one on this object).
  qv::Canvas* canvas = nullptr;

  /// Marks the object to survive scene loads.
  void onCreated() override;
};
