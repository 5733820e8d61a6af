#pragma once
// Marks an object as a panel: while it is active its name is listed in the state line's `panels`.
// A panel that should hide what lies under it also needs a raycast target (its background image).

#include "platform/core/Component.h"

namespace qv {

class Panel : public Component {
 public:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace qv
