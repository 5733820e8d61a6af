#pragma once
// The volley: the launch point and its ball picture, the turn's balls sent one per physics step along the
// aim, the gathering point where the first ball home lands, the speed-up chain that doubles the balls' speed
// as the board empties, and the recall. It holds the volley's state; GameControll names it (posBallFirst,
// shotBall, ...).

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <vector>

namespace qv {
class SceneObject;
}
class GameControll;

class Volley {
 public:
  explicit Volley(GameControll& game) : game_(game) {}

  /// Puts the launch point, the gathering point and the launch-point ball with its count at `at`.
  void setLaunchPoint(qv::Vec2 at);
  /// Shows "x" and the ball count beside the launch-point ball.
  void showLaunchCount();
  /// Closes the turn and starts the volley and the speed-up chain, while the turn is open.
  void fire();
  /// Sends the volley's balls one per physics step, more than 0.08 s apart.
  qv::Routine launchBalls();
  /// Speed-up chain, first look: waits until fewer than 10 balls are in play.
  qv::Routine watchForSpeedUp(float wait);
  /// Speed-up chain: the first doubling, `wait` seconds later.
  qv::Routine doubleSpeed(float wait);
  /// Speed-up chain: the second doubling, once fewer than 5 balls are in play.
  qv::Routine doubleSpeedAgain(float wait);
  /// Moves the next launch point to `pos` and shows the gathering-point ball there.
  void setGatheringPoint(qv::Vec2 pos);
  /// Shows "x" and the count of balls home beside the gathering point.
  void showHomeCount();
  /// No more balls leave and every ball in play heads home.
  void recall();

  // Its state, named on the facade.
  /// The next volley's launch point.
  qv::Vec2 posBallFirst;
  /// Balls in the volley in flight.
  std::int32_t totalBallNow = 0;
  /// The launch point of the volley in flight.
  qv::Vec2 posSpawnBall;
  /// Balls are still to leave.
  bool shotBall = false;
  /// Balls launched so far in this volley.
  std::int32_t ballShooted = 0;
  /// The last launch, in game seconds.
  float previousTime = 0;
  /// Every ball of the volley is home.
  bool ballEnd = false;
  /// Volleys fired in this attempt.
  std::int32_t volleysThisAttempt = 0;

 private:
  int ballsInPlay();

  GameControll& game_;
  std::vector<qv::SceneObject*> ballsScratch_;  // kept, so counting the balls allocates nothing
};
