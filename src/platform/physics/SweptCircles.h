#pragma once
// Our own integrator for the plainest moving bodies, instead of Box2D's solver and its costly
// continuous pass: a dynamic body with one solid circle, fixed rotation, no gravity or damping, that
// nothing moving can meet (its layer touches no layer holding a solid collider of a dynamic or moving
// kinematic body, its own included). Such a body meets only geometry at rest, so each step it slides along its
// velocity, stops where it first touches a collider its layer meets (exactly, round corners included), bounces
// (restitution of the pair, the larger bounciness; friction takes tangential speed up to the Coulomb
// limit) and goes on with the time left, at most PhysicsBody::kMaxTurns impacts a step. Contacts are
// where Box2D's continuous pass would make them and carry the same fields; a pair begins once when the
// circle arrives and again only after it has left (Box2D's touching distance).
//
// A swept body's Box2D body is disabled: out of the broad phase, nothing in Box2D sees it, so queries
// and the trigger pass visit bodies() themselves. The Box2D body still holds the pose, the velocity and
// the awake flag, so Rigidbody reads and writes them as for any body. Which bodies are swept is decided
// again before each step; a body that no longer qualifies goes back to Box2D as it stands.
//
// Neighbours come from a RestingGrid of the geometry at rest, gathered again from Box2D's broad phase
// after it changes (geometryChanged()).

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RestingGrid.h"
#include "platform/physics/WorldCallbacks.h"

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <vector>

class b2World;

namespace qv {

class Collider;
class PhysicsBody;

class SweptCircles {
 public:
  SweptCircles();

  /// Picks the bodies moved here this step, when `enabled`, and moves bodies in and out of Box2D's broad
  /// phase; returns whether any went in or out.
  bool classify(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers, b2Vec2 gravity, bool enabled);
  /// Moves each awake swept body through `step` seconds, queueing a contact for each impact that begins one.
  void move(const b2World& world, float step, const LayerMatrix& layers, std::vector<ContactEvent>& began);
  /// The swept bodies.
  const std::vector<PhysicsBody*>& bodies() const { return bodies_; }
  /// Forgets a body whose Box2D body is being destroyed.
  void remove(PhysicsBody& body);
  /// A swept body was put somewhere new: it no longer touches what it touched.
  void teleported(const PhysicsBody& body);
  /// Something not dynamic moved, changed or came or went: neighbours are looked up again.
  void geometryChanged() { ++epoch_; }

 private:
  static constexpr int kTouching = 4;
  // The colliders a circle rests against (their serials), so that touching again is no new contact.
  struct Mover {
    int touchingCount = 0;
    std::array<std::uint32_t, kTouching> touching{};
  };

  bool qualifies(const PhysicsBody& body, const LayerMatrix& layers, std::uint32_t movingLayers, bool gravity) const;
  void add(PhysicsBody& body);
  void drop(PhysicsBody& body);
  void moveOne(Mover& mover, PhysicsBody& body, const LayerMatrix& layers, float step,
               std::vector<ContactEvent>& began);
  void keepTouching(Mover& mover, b2Vec2 centre, float radius) const;
  static bool touching(const Mover& mover, std::uint32_t serial);
  static void touch(Mover& mover, std::uint32_t serial);

  std::vector<PhysicsBody*> bodies_;
  std::vector<Mover> movers_;  // one per body, same order
  RestingGrid grid_;
  std::uint32_t epoch_ = 1;
  std::uint32_t gridEpoch_ = 0;  // the epoch grid_ was built in
};

}  // namespace qv
