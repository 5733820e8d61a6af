#pragma once
// The warning strip above the danger line: whatever enters it shows the warning and sounds it.

#include "platform/core/Component.h"

namespace qv {
class SceneObject;
}

class Dangreous : public qv::Component {
 public:
  /// The warning animation, inactive until something reaches the strip.
  qv::SceneObject* showAnim = nullptr;

  /// Shows the warning and plays the warning sound, each time.
  void onTriggerEnter(qv::Collider& other) override;
};
