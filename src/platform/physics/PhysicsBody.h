#pragma once
// A Box2D body tied to a scene object. The object's transform is the truth for where the body stands:
// moving the object or any ancestor teleports the body before the next step or query. A step that
// moves the body (dynamic, or kinematic with a velocity) writes the new pose back to the object.

#include "platform/core/Math.h"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cstddef>
#include <vector>

namespace qv {

class Collider;
class PhysicsWorld;
class Rigidbody;
class SceneObject;

class PhysicsBody {
 public:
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

  /// Teleports the body to its object when the object moved since the last push or write-back.
  void pushPose();
  /// Remembers the pose before the world steps.
  void beginStep() { stepStart_ = body_->GetTransform(); }
  /// The pose before the last step.
  const b2Transform& stepStart() const { return stepStart_; }
  /// Whether the last step moved the body.
  bool movedInStep() const;
  /// Writes the body's pose to its object.
  void writeBack();

 private:
  friend class PhysicsWorld;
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
  Pose pushed_;               // the object's pose when the body last matched it
  b2Transform stepStart_{};
  std::size_t slot_ = 0;      // index in the world's body list
  bool badPoseLogged_ = false;
};

}  // namespace qv
