#pragma once
// Keeps the board's pieces inside its window. Rows a continue lifts above the top wall stay on the board
// (in the cell list and in their pools) but are neither drawn nor touched until the advances bring them
// back down into the window.

#include "platform/core/Component.h"

#include <limits>
#include <vector>

namespace qv {
class SceneObject;
}

class BoardWindow : public qv::Component {
 public:
  /// World y of the top wall: a piece whose centre stands above it is out of the window.
  float topY = 0;

  /// After the frame's routines, so a piece the continue lift carries out this frame is never drawn there.
  void onLateUpdate() override;

 private:
  struct Hidden {
    qv::SceneObject* piece = nullptr;
    std::vector<qv::Component*> switchedOff;  // its renderers and colliders that were on
  };

  void hideAbove();
  void hide(qv::SceneObject& piece);
  bool outside(const qv::SceneObject& piece) const;

  std::vector<Hidden> hidden_;
  std::vector<qv::Component*> scratch_;
  float boardY_ = std::numeric_limits<float>::quiet_NaN();  // where the container stood at the last look
};
