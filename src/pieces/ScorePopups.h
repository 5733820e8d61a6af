#pragma once
// The points each broken block earns, rising from it as "+10", "+20", ... and fading out. A fixed set of
// labels is made once and reused oldest first, so the longest chain costs no allocation; the labels grow
// and warm up as the volley's chain goes on.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace qv {
class WorldText;
}

class ScorePopups : public qv::Component {
 public:
  /// Seconds a label takes to rise and fade.
  float duration = 0.6f;
  /// How far a label rises, in world units.
  float rise = 0.55f;

  /// Adds a label to the set; the set shows as many points at once as it has labels.
  void addLabel(qv::WorldText& label);
  /// Shows `points` rising from `at`; the oldest label makes way when all are showing.
  void show(qv::Vec3 at, std::int32_t points);

  void onUpdate() override;

 private:
  struct Popup {
    qv::WorldText* text = nullptr;
    qv::Vec3 from;
    float age = 0;
    float size = 0;
    bool live = false;
  };
  void pose(Popup& popup) const;

  std::vector<Popup> popups_;
  std::size_t next_ = 0;
};
