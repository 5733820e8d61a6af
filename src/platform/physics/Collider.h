#pragma once
// Base of the shapes that collide. A collider is in the world while it is enabled and its object is
// active in the hierarchy. It sits on the nearest rigid body on its object or above it, or on a static
// body of its own; its layer is its object's layer. Shapes are given in the object's local space and
// are built on entering the world or when a shape setting changes: they take the object's world scale
// then, and a collider on a child of its body's object keeps the place it had on the body then.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Fixture;
class b2Shape;

namespace qv {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  /// A trigger makes no solid contact; it reports every collider that starts overlapping it.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  /// The shared bounce and friction material; nullptr means no bounce and friction 0.4.
  const std::shared_ptr<PhysicsMaterial>& material() const { return material_; }
  void setMaterial(std::shared_ptr<PhysicsMaterial> material) { material_ = std::move(material); }
  /// Bounciness of the material in use.
  float bounciness() const { return material_ ? material_->bounciness() : 0.0f; }
  /// Friction of the material in use.
  float friction() const { return material_ ? material_->friction() : PhysicsMaterial::kDefaultFriction; }
  /// Shift of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  /// The object's physics layer.
  int layer() const;
  /// The rigid body this collider moves with, or nullptr when it stands on its own static body.
  Rigidbody* attachedRigidbody() const;
  /// World box around the shapes while in the world (polygons carry Box2D's 0.01 skin); the object's point otherwise.
  Bounds bounds() const;

  /// The collider a Box2D fixture belongs to.
  static Collider* of(const b2Fixture& fixture);
  /// Box2D fixtures of this collider while it is in the world.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  /// The body carrying the fixtures, or nullptr while out of the world.
  PhysicsBody* body() const { return host_; }
  /// A number given each time the collider enters the world; two serials name a touching pair.
  std::uint32_t serial() const { return serial_; }

  void onEnabled() final;
  void onDisabled() final;

 protected:
  /// Turns shapes given in the collider's local space into fixtures on the body it sits on.
  class ShapeSink {
   public:
    ShapeSink(Collider& collider, PhysicsBody& body);
    /// A circle; the collider's offset is added to `centre`.
    void addCircle(Vec2 centre, float radius);
    /// A convex polygon of 3 to 8 points; the offset is added to each.
    void addPolygon(const Vec2* points, int count);
    /// A two-sided segment; the offset is added to both ends.
    void addEdge(Vec2 a, Vec2 b);

   private:
    b2Vec2 map(Vec2 local) const;
    void add(const b2Shape& shape);
    void reject(const char* what) const;

    Collider& collider_;
    PhysicsBody& body_;
    float scale_;
  };

  /// Adds this collider's shapes to `sink`.
  virtual void addShapes(ShapeSink& sink) const = 0;
  /// Rebuilds the fixtures after a shape setting changed.
  void rebuild();

 private:
  friend class PhysicsWorld;
  void createFixtures();
  void destroyFixtures();
  void recordAncestors();
  bool ancestorsChanged() const;

  PhysicsWorld* world_ = nullptr;
  PhysicsBody* host_ = nullptr;
  PhysicsBody ownBody_;
  std::vector<b2Fixture*> fixtures_;
  std::vector<const SceneObject*> ancestors_;  // parent chain when attached, to notice re-parenting
  std::shared_ptr<PhysicsMaterial> material_;
  Vec2 offset_;
  std::uint32_t serial_ = 0;
  std::size_t slot_ = 0;  // index in the world's collider list
  bool trigger_ = false;
  bool noWorldLogged_ = false;
};

}  // namespace qv
