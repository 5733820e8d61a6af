#pragma once
// Makes its object breathe: its scale swings smoothly between two sizes, on unscaled time so it goes on
// in a paused game. Its phase restarts each time the object is shown.

#include "platform/core/Component.h"

class Pulse : public qv::Component {
 public:
  /// Smallest and largest scale of the swing.
  float minScale = 0.92f;
  float maxScale = 1.08f;
  /// Swings per second.
  float rate = 1.2f;

  void onEnabled() override;
  void onUpdate() override;

 private:
  double since_ = 0;
};
