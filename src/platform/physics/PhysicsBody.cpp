/*
 * Keeps a Box2D body and its scene object at one pose. create() places the body at the object and
 * enters it in the world's list, pushPose() carries a move of the object to the body, and
 * writeBack() carries simulated motion to the object. pushed_ holds the last pose the two agreed
 * on and is what tells a real move from a write-back.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_world.h>

#include <cmath>

namespace qv {

PhysicsBody::Pose PhysicsBody::objectPose() const {
  const Transform& transform = object_->transform();
  return {transform.position().xy(), transform.rotation()};
}

bool PhysicsBody::usable(const Pose& pose) {
  return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.degrees);
}

bool PhysicsBody::create(PhysicsWorld& world, SceneObject& object, Rigidbody* rigidbody, b2BodyDef def) {
  world_ = &world;
  object_ = &object;
  rigidbody_ = rigidbody;
  const Pose pose = objectPose();
  if (!usable(pose)) {
    log("physics: object \"", object.name(), "\" has no usable position; it stays out of the physics world");
    return false;
  }
  def.position.Set(pose.position.x, pose.position.y);
  def.angle = pose.degrees * kDegToRad;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world.box2d().CreateBody(&def);
  pushed_ = pose;
  stepStart_ = body_->GetTransform();
  badPoseLogged_ = false;
  world.addBody(*this);
  return true;
}

void PhysicsBody::destroy() {
  // The world's destructor clears body_ when the world goes first, so a later call from
  // ~PhysicsBody ends here.
  if (!body_) return;
  // Has to come before DestroyBody: removeBody still reads the body's type.
  world_->removeBody(*this);
  world_->box2d().DestroyBody(body_);
  body_ = nullptr;
  colliders_.clear();
}

void PhysicsBody::pushPose() {
  const Pose pose = objectPose();
  // A pose with NaN in it never equals pushed_, so it passes this test on every call;
  // badPoseLogged_ keeps the log to one line until a usable pose returns.
  if (pose == pushed_) return;
  if (!usable(pose)) {
    if (!badPoseLogged_) log("physics: object \"", object_->name(), "\" moved to an unusable position; its body stays");
    badPoseLogged_ = true;
    return;
  }
  badPoseLogged_ = false;
  body_->SetTransform({pose.position.x, pose.position.y}, pose.degrees * kDegToRad);
  pushed_ = pose;
  world_->teleported(*this);
}

void PhysicsBody::writeBack() {
  Transform& transform = object_->transform();
  const b2Vec2 p = body_->GetPosition();
  // The simulation is flat, so the object keeps its own z.
  transform.setPosition({p.x, p.y, transform.position().z});
  transform.setRotation(body_->GetAngle() * kRadToDeg);
  // Read back what the transform holds, so rounding through a parent is not taken for a move.
  pushed_ = objectPose();
}

}  // namespace qv
