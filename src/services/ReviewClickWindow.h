#pragma once
// The rating prompt.

#include "platform/core/Component.h"

class ReviewClickWindow : public qv::Component {
 public:
  static ReviewClickWindow* instance;

  /// Shows the prompt.
  static void Open();
};
