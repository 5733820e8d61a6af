#pragma once
// One ball of the volley: it takes its launch velocity when it becomes active, bounces, counts its
// contacts, and goes home on touching the bottom or on a recall. The class-wide fields are shared by all
// balls of a turn.

#include "game/GameEvents.h"
#include "game/PlayState.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace qv {
class CircleCollider;
class Rigidbody;
}  // namespace qv
class GameControll;

class BallControll : public qv::Component {
 public:
  /// The ball's body.
  qv::Rigidbody* rgb = nullptr;
  /// Launch speed for a unit direction.
  float force = 0;
  /// The ball's collider.
  qv::CircleCollider* circleBox = nullptr;
  /// Home and gliding to the gathering point.
  bool end = false;
  /// Contacts since the ball was launched.
  int touch = 0;

  /// Launch direction of the ball being fired.
  static qv::Vec2 direction;
  /// Balls home this turn.
  static int ballEnd;
  /// The count shown beside the gathering point.
  static inline int& ballEndShow = playState.ballEndShow;
  /// The gathering point, where the next volley leaves from.
  static qv::Vec2 posEnd;
  /// Launch-speed multiplier for balls fired from now on.
  static int duplicate;
  /// Raised right after a turn has ended.
  static inline qv::Event& eventEndTurn = gameEvents.endTurn;

  /// The speed-up: the ball doubles its velocity.
  void IncreaVelocity();
  /// The recall: the ball stops colliding and glides home.
  void BallComeBack();
  /// The glide home along the launch line, one step a frame while `end` holds.
  qv::Routine MoveEnd();
  /// The recall watcher, run on the game controller: ends the turn when no arriving ball does.
  static qv::Routine CheckEndTurn();

  /// Launched: takes `direction` times `force` times `duplicate`, and listens for the speed-up and the recall.
  void onEnabled() override;
  /// Back in the pool: stops listening.
  void onDisabled() override;
  /// Counts the contact, nudges a ball stuck on one axis, and goes home on touching the bottom.
  void onContactBegin(const qv::Contact& contact) override;
  /// A rotator throws it off in a random upward diagonal.
  void onTriggerEnter(qv::Collider& other) override;

 private:
  /// Gives a velocity component close to zero a size of 1, so no ball bounces straight forever.
  void nudge();
  /// Counted home: the label, the end-of-turn check, and back to the pool.
  void arrive();
  void glideHome();
  void unsubscribe();
  /// Ends the turn when every fired ball is home and the firing is over.
  static void checkEndOfTurn();
  /// Speed back to normal, the turn ended, then the end-of-turn notification.
  static void finishTurn(GameControll& game);

  qv::Event::Token x2Token_ = 0;
  qv::Event::Token comeBackToken_ = 0;
  qv::RoutineId glide_;
};
