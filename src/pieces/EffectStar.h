#pragma once
// One star icon of the score bar or the end panel: shows not earned, or earned with a spinning hop.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace qv {
class RectTransform;
class UiImage;
}  // namespace qv

class EffectStar : public qv::Component {
 public:
  /// The icon's layout; its anchored position is the icon's local position.
  qv::RectTransform* rectTransform = nullptr;
  /// The icon.
  qv::UiImage* img = nullptr;
  /// Earned look.
  qv::Sprite starOn;
  /// Not-earned look.
  qv::Sprite starOff;
  /// Resting local position, taken at scene start.
  qv::Vec3 startPos;
  /// Top of the hop: 50 units above startPos.
  qv::Vec3 endPos;
  /// The upward half of the hop is done.
  bool end1 = false;
  /// The whole hop is done.
  bool end2 = false;

  /// Shows not earned and puts the icon back at rest; a running hop stops at its next frame.
  void Reset();
  /// Shows earned and starts the hop.
  void Win();

  /// Resets the icon whenever it becomes active.
  void onEnabled() override;
  /// Takes the resting position.
  void onSceneStart() override;

 private:
  qv::Routine hop();
  /// The icon swells as it lights and settles back: the pop a player sees.
  qv::Routine pop();
  void setScale(float scale);
  qv::Vec3 position() const;
  void setPosition(qv::Vec3 p);
  void setRotation(float degrees);
  void turnClockwise();
  void show(const qv::Sprite& look);

  qv::RoutineId hop_;
  qv::RoutineId pop_;
};
