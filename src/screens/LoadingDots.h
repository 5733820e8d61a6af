#pragma once
// A loading spinner: a ring of dots whose bright spot runs round, on real time so it turns through a pause.

#include "platform/core/Component.h"

#include <vector>

namespace qv {
class UiImage;
}

class LoadingDots : public qv::Component {
 public:
  /// The dots, clockwise.
  std::vector<qv::UiImage*> dots;
  /// Turns a second.
  float turnsPerSecond = 1.1f;

  /// Moves the bright spot on.
  void onUpdate() override;

 private:
  float phase_ = 0;
};
