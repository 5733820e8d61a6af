/*
 * Keeps a body's motion settings in the component and mirrors them to the Box2D body while one
 * exists. Setters store first and then forward, so a setting made without a body reaches the next
 * one through definition(). Getters of motion prefer the live body, since the steps change it, and
 * rememberMotion() copies that state back. Angles are degrees here and radians in Box2D, converted
 * at each crossing.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace qv {
namespace {

b2BodyType toBox2d(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

// Guards the setters that take floats: a NaN or infinite value is logged and dropped, leaving the
// previous setting in place. Scalars are passed as a vector with y = 0.
bool Rigidbody::settable(Vec2 value, const char* what) const {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  log("physics: an unusable ", what, " for the body of \"", object().name(), "\" is ignored");
  return false;
}

void Rigidbody::setType(BodyType type) {
  type_ = type;
  if (!body_.exists()) return;
  body_.body().SetType(toBox2d(type));
  world_->geometryChanged();  // it may have been geometry at rest, or become it
}

Vec2 Rigidbody::velocity() const {
  if (!body_.exists()) return velocity_;
  const b2Vec2 v = body_.body().GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 velocity) {
  if (!settable(velocity, "velocity")) return;
  velocity_ = velocity;
  // Matches Box2D, where a non-zero velocity wakes the body and a zero one leaves its sleep state
  // alone.
  if (velocity.x != 0 || velocity.y != 0) awake_ = true;
  if (body_.exists()) body_.body().SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody::angularVelocity() const {
  return body_.exists() ? body_.body().GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  if (!settable({degreesPerSecond, 0}, "angular velocity")) return;
  angularVelocity_ = degreesPerSecond;
  if (degreesPerSecond != 0) awake_ = true;
  if (body_.exists()) body_.body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody::sleep() {
  // Box2D clears the velocities of a body it puts to sleep; the kept settings do the same.
  awake_ = false;
  velocity_ = {};
  angularVelocity_ = 0;
  if (body_.exists()) body_.body().SetAwake(false);
}

void Rigidbody::wakeUp() {
  awake_ = true;
  if (body_.exists()) body_.body().SetAwake(true);
}

bool Rigidbody::isAwake() const { return body_.exists() ? body_.body().IsAwake() : awake_; }

void Rigidbody::setBullet(bool bullet) {
  bullet_ = bullet;
  if (body_.exists()) body_.body().SetBullet(bullet);
}

void Rigidbody::setFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (body_.exists()) body_.body().SetFixedRotation(fixed);
}

void Rigidbody::setGravityScale(float scale) {
  if (!settable({scale, 0}, "gravity scale")) return;
  gravityScale_ = scale;
  if (body_.exists()) body_.body().SetGravityScale(scale);
}

Vec2 Rigidbody::position() const { return transform().position().xy(); }

void Rigidbody::setPosition(Vec2 position) {
  if (!settable(position, "position")) return;
  // Only x and y change; the object keeps its z. The object moves first, then the body is given
  // the new pose.
  transform().setPosition({position.x, position.y, transform().position().z});
  if (body_.exists()) body_.pushPose();
}

b2BodyDef Rigidbody::definition() const {
  b2BodyDef def;
  def.type = toBox2d(type_);
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * kDegToRad;
  def.awake = awake_;
  def.bullet = bullet_;
  def.fixedRotation = fixedRotation_;
  def.gravityScale = gravityScale_;
  return def;
}

// Must run while the body still exists: afterwards the three getters return the kept values and
// the live motion is lost.
void Rigidbody::rememberMotion() {
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  awake_ = isAwake();
}

void Rigidbody::onEnabled() {
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    // Logged once per component, however often it is enabled without a world.
    if (!noWorldLogged_) log("physics: no PhysicsWorld; the body of \"", object().name(), "\" stays out");
    noWorldLogged_ = true;
    return;
  }
  world_->addRigidbody(*this);
}

void Rigidbody::onDisabled() {
  // The pointer is null when enabling found no world, and then there is nothing to leave.
  if (world_) world_->removeRigidbody(*this);
}

}  // namespace qv
