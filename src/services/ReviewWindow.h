#pragma once
// The rating prompt's rate button: opens the game's store page and closes the prompt.

#include "platform/core/Component.h"

class ReviewWindow : public qv::Component {
 public:
  /// Opens the store page (`Zev_AdManager2.Rate`), then closes the prompt.
  void Click();
};
