#pragma once
// A Box2D body tied to a scene object. The object's transform is the truth for where the body stands:
// moving the object or any ancestor teleports the body before the next step or query. A step that
// moves the body (dynamic, or kinematic with a velocity) writes the new pose back to the object.
// A swept body (see SweptCircles) is moved by our own integrator and keeps its Box2D body disabled,
// outside Box2D's broad phase; it may turn on impacts during a step.

#include "platform/core/Math.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace qv {

class Collider;
class PhysicsWorld;
class Rigidbody;
class SceneObject;
class SweptCircles;

class PhysicsBody {
 public:
  /// Most turns a body makes in one step.
  static constexpr int kMaxTurns = 8;

  PhysicsBody() = default;
  ~PhysicsBody() { destroy(); }
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  /// Creates the Box2D body from `def` at the object's pose; false, with a log line, when that pose is unusable.
  bool create(PhysicsWorld& world, SceneObject& object, Rigidbody* rigidbody, b2BodyDef def);
  /// Destroys the Box2D body together with any fixture still on it.
  void destroy();
  /// Whether the Box2D body exists.
  bool exists() const { return body_ != nullptr; }
  /// The Box2D body; only while it exists.
  b2Body& body() const { return *body_; }
  /// The object whose transform places the body.
  SceneObject& object() const { return *object_; }
  /// The rigid body that owns this body, or nullptr for a collider's own static body.
  Rigidbody* rigidbody() const { return rigidbody_; }
  /// Colliders whose fixtures sit on this body.
  std::vector<Collider*>& colliders() { return colliders_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  /// Teleports the body to its object when the object moved since the last push or write-back.
  void pushPose();
  /// Remembers the pose before the world steps.
  void beginStep() {
    stepStart_ = body_->GetTransform();
    turnCount_ = 0;
    travelledKnown_ = false;
  }
  /// The pose before the last step.
  const b2Transform& stepStart() const { return stepStart_; }
  /// Positions where the last step turned the body, in order; the path runs from stepStart() through
  /// them to the pose now. Empty for bodies Box2D moved, which are taken to slide straight.
  std::span<const b2Vec2> turns() const { return {turns_.data(), static_cast<std::size_t>(turnCount_)}; }
  /// World box around the body's fixtures along their path over the last step, when the swept
  /// circles moved it; nullptr otherwise.
  const b2AABB* travelled() const { return travelledKnown_ ? &travelled_ : nullptr; }
  /// Whether our swept-circle integrator moves the body; its fixtures are then outside Box2D's broad phase.
  bool swept() const { return sweptSlot_ != kNotSwept; }
  /// Whether the last step moved the body.
  bool movedInStep() const {
    const b2Transform& now = body_->GetTransform();
    return now.p.x != stepStart_.p.x || now.p.y != stepStart_.p.y || now.q.s != stepStart_.q.s ||
           now.q.c != stepStart_.q.c;
  }
  /// Writes the body's pose to its object.
  void writeBack();

 private:
  friend class PhysicsWorld;
  friend class SweptCircles;
  static constexpr std::size_t kNotSwept = static_cast<std::size_t>(-1);
  struct Pose {
    Vec2 position;
    float degrees = 0;
    bool operator==(const Pose&) const = default;
  };
  Pose objectPose() const;
  static bool usable(const Pose& pose);

  PhysicsWorld* world_ = nullptr;
  SceneObject* object_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider*> colliders_;
  Pose pushed_;  // the object's pose when the body last matched it
  b2Transform stepStart_{};
  std::size_t slot_ = 0;               // index in the world's body list
  std::size_t sweptSlot_ = kNotSwept;  // index in the swept circles' list
  std::array<b2Vec2, kMaxTurns> turns_{};
  int turnCount_ = 0;
  b2AABB travelled_{};
  bool travelledKnown_ = false;
  bool badPoseLogged_ = false;
};

}  // namespace qv
