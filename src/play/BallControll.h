#pragma once
// One ball of the volley. The class-wide fields are shared by all balls of a turn.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class BallControll : public qv::Component {
 public:
  /// Launch direction of the ball being fired.
  static qv::Vec2 direction;
  /// Balls home this turn.
  static int ballEnd;
  /// The count shown beside the gathering point.
  static int ballEndShow;
  /// The gathering point, where the next volley leaves from.
  static qv::Vec2 posEnd;
  /// Launch-speed multiplier for balls fired from now on.
  static int duplicate;
  /// Raised right after a turn has ended.
  static qv::Event eventEndTurn;
};
