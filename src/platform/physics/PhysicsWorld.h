#pragma once
// The 2D physics of the scene, on Box2D 2.4. Added once by the application:
//   engine.addSystem(std::make_unique<PhysicsWorld>());
// before any object with a rigid body or collider becomes active.
//
// Each fixed step: bodies that are not moved by the world follow their objects (only those that moved),
// the swept circles move (dynamic circles that nothing moving can meet, see SweptCircles), the world
// steps (split into sub-steps when a body would travel more than Box2D allows in one), bodies the step
// moved write their pose back to their objects, our own trigger pass runs, then the
// contacts that began and the triggers entered are delivered to the enabled components of both objects,
// contacts first. A receiver whose object was deactivated or destroyed meanwhile is skipped. An event
// goes to the collider's object and, when different, to the object of the rigid body it sits on.
// Layers are read when contacts are made: an object that changes layer keeps the contacts it has.
//
// Queries see the objects where they stand now (poses are brought up to date first). They skip disabled
// colliders and inactive objects, and include triggers unless setQueriesHitTriggers(false).
// Angles are in degrees.
//
// A swept circle's Box2D body is disabled, outside Box2D's broad phase: box2d() does not see it, our
// queries and trigger pass do. Box2D's step is skipped while it has nothing to move or look at.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SweptCircles.h"
#include "platform/physics/TriggerPass.h"
#include "platform/physics/WorldCallbacks.h"

#include <box2d/b2_world.h>

#include <cstdint>
#include <vector>

namespace qv {

class Collider;
class PhysicsBody;
class Rigidbody;
class SceneObject;

struct PhysicsSettings {
  Vec2 gravity{};              ///< acceleration of dynamic bodies; none by default, balls fly straight
  int velocityIterations = 8;  ///< solver passes over velocities per step
  int positionIterations = 3;  ///< solver passes over positions per step
  bool sweptCircles = true;    ///< move dynamic circles that nothing moving can meet with our own integrator
};

class PhysicsWorld final : public EngineSystem {
 public:
  /// A layer mask that selects every layer.
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(PhysicsSettings settings = {});
  /// Components that outlive the world forget it, so their own teardown leaves Box2D alone.
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Acceleration of dynamic bodies, scaled by each body's gravity scale.
  Vec2 gravity() const;
  void setGravity(Vec2 gravity);

  /// Switches contacts and trigger reports between layers `a` and `b` on or off (both ways).
  void setLayerCollision(int a, int b, bool collide);
  /// Whether layers `a` and `b` touch; all pairs do until switched off.
  bool layersCollide(int a, int b) const { return layers_.collide(a, b); }

  /// Whether queries report trigger colliders (default true).
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  /// The first collider on a layer of `layerMask` along the ray; a ray starting inside a collider hits it
  /// at the origin. A zero direction or length only tests the origin.
  RaycastHit raycast(Vec2 origin, Vec2 direction, float length, std::uint32_t layerMask = kAllLayers);
  /// Every collider a box touches while sliding `distance` along `direction` (0: where it stands).
  /// Fills `out` (cleared first), each collider once, in no particular order; returns the count.
  std::size_t boxcast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layerMask,
                      std::vector<Collider*>& out);
  /// Every collider touching the box; fills `out` as boxcast does.
  std::size_t overlapBox(Vec2 centre, Vec2 size, float angle, std::uint32_t layerMask, std::vector<Collider*>& out);
  /// Every collider touching the circle; fills `out` as boxcast does.
  std::size_t overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask, std::vector<Collider*>& out);
  /// A collider whose shape contains `point` (edges contain nothing), or nullptr.
  Collider* overlapPoint(Vec2 point, std::uint32_t layerMask = kAllLayers);

  /// Box2D's world, for inspection (swept circles are disabled in it); never change it inside a Box2D callback.
  const b2World& box2d() const { return world_; }
  b2World& box2d() { return world_; }

  void onPhysicsStep(Engine& engine, float step) override;

 private:
  friend class Collider;
  friend class PhysicsBody;
  friend class Rigidbody;

  // Called by the components and bodies.
  void addBody(PhysicsBody& body);
  void removeBody(PhysicsBody& body);
  void addCollider(Collider& collider);
  void removeCollider(Collider& collider);
  void addRigidbody(Rigidbody& rigidbody);
  void removeRigidbody(Rigidbody& rigidbody);

  void teleported(const PhysicsBody& body);
  void shapesChanged(const PhysicsBody& body);
  void geometryChanged() {
    swept_.geometryChanged();
    broadPhaseChanged_ = true;
  }

  void attach(Collider& collider);
  void detach(Collider& collider);
  void rehomeBelow(SceneObject& object);
  static Rigidbody* nearestRigidbody(SceneObject& object);
  void syncPoses();
  int substepsFor(float step) const;
  void deliver();
  std::size_t collectOverlaps(const b2Vec2* points, int count, float radius, std::uint32_t layerMask,
                              std::vector<Collider*>& out);
  Collider* containing(b2Vec2 point, std::uint32_t layerMask);
  template <class Visit>
  void visitSwept(const b2AABB& box, const Visit& visit) const;

  PhysicsSettings settings_;
  LayerMatrix layers_;
  WorldCallbacks callbacks_{layers_};
  b2World world_;  // after the callbacks it points to, so it goes first
  SweptCircles swept_;
  TriggerPass triggerPass_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<Collider*> colliders_;  // in the world (enabled, active)
  std::vector<Collider*> rehome_;
  std::vector<TriggerEvent> entered_;
  std::uint32_t nextSerial_ = 1;
  bool queriesHitTriggers_ = true;
  bool broadPhaseChanged_ = true;  // since Box2D last stepped: its step must see to it
};

}  // namespace qv
