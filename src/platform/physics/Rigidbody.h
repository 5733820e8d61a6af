#pragma once
// A body that the physics world moves: dynamic (forces, contacts, velocity), kinematic (velocity only)
// or static. Colliders on its object and below it move with it. Settings made while the object is
// inactive are kept and apply when it is next active.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsBody.h"

namespace qv {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody final : public Component {
 public:
  explicit Rigidbody(BodyType type = BodyType::Dynamic) : type_(type) {}

  /// How the world moves the body.
  BodyType type() const { return type_; }
  void setType(BodyType type);
  /// Linear velocity in world units per second.
  Vec2 velocity() const;
  /// Sets the velocity; a non-zero velocity wakes the body.
  void setVelocity(Vec2 velocity);
  /// Angular velocity in degrees per second.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// Stops the body (velocities become zero) until it is woken or given a velocity.
  void sleep();
  /// Lets a sleeping body move again.
  void wakeUp();
  /// Whether the body takes part in the steps.
  bool isAwake() const;
  /// A bullet is swept against moving bodies too, so it can't pass through them.
  bool isBullet() const { return bullet_; }
  void setBullet(bool bullet);
  /// A body with fixed rotation never turns.
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool fixed);
  /// Multiplier of the world's gravity for this body.
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// World position of the body's object.
  Vec2 position() const;
  /// Moves object and body to `position` at once (a teleport: nothing on the way is touched).
  void setPosition(Vec2 position);

  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class PhysicsWorld;
  b2BodyDef definition() const;
  void rememberMotion();  // keeps the live body's motion for when it is created again
  bool settable(Vec2 value, const char* what) const;

  PhysicsWorld* world_ = nullptr;
  PhysicsBody body_;
  BodyType type_;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  bool awake_ = true;
  bool bullet_ = false;
  bool fixedRotation_ = false;
  bool noWorldLogged_ = false;
};

}  // namespace qv
