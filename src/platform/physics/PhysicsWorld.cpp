/*
 * Steps the 2D simulation and answers spatial queries, sharing the work between Box2D and a
 * swept-circle mover whose bodies stay outside Box2D's broad phase. A step takes in object poses,
 * lets both movers run, writes results back, looks for trigger entries and only then calls
 * component hooks. Queries take in poses too, then run one callback over Box2D's tree and over the
 * swept bodies. Attach and detach tie a collider to the nearest rigid body or to a static body of
 * its own, and must run again whenever that choice may have changed.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweptOverlap.h"

#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Box2D clamps a body's travel per step to b2_maxTranslation; faster bodies get sub-steps instead.
constexpr float kTravelPerSubstep = 0.9f * b2_maxTranslation;
// Past this count Box2D's clamp bites again: with its default limit of 2 units, that is travel
// above 8 * 2 = 16 units in one step.
constexpr int kMaxSubsteps = 8;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct QueryFilter {
  std::uint32_t layerMask;
  bool triggers;
  bool accepts(const Collider& collider) const {
    // A mask of 5 has bits 0 and 2 set, so layers 0 and 2 pass and layer 1 does not.
    return ((layerMask >> collider.layer()) & 1u) != 0 && (triggers || !collider.isTrigger());
  }
};

class OverlapQuery final : public b2QueryCallback {
 public:
  OverlapQuery(QueryFilter filter, const b2Vec2* points, int count, float radius, std::vector<Collider*>& out)
      : filter_(filter), points_(points), count_(count), radius_(radius), out_(out) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider& collider = *Collider::of(*fixture);
    // A collider can own several fixtures but is listed once, so one already in `out` is skipped
    // before the costlier shape test. Returning true keeps the search going.
    if (!filter_.accepts(collider) || std::find(out_.begin(), out_.end(), &collider) != out_.end()) return true;
    const b2Shape& shape = *fixture->GetShape();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      // Box2D's tree compares only boxes, which it enlarges, so the shape itself has to decide.
      if (hullOverlaps(points_, count_, radius_, shape, child, fixture->GetBody()->GetTransform())) {
        out_.push_back(&collider);
        break;
      }
    }
    return true;
  }

 private:
  QueryFilter filter_;
  const b2Vec2* points_;
  int count_;
  float radius_;
  std::vector<Collider*>& out_;
};

class PointQuery final : public b2QueryCallback {
 public:
  PointQuery(QueryFilter filter, b2Vec2 point) : filter_(filter), point_(point) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider& collider = *Collider::of(*fixture);
    // Box2D's TestPoint is false for edge shapes, which enclose no area, so a point never finds an
    // edge.
    if (!filter_.accepts(collider) || !fixture->TestPoint(point_)) return true;
    found = &collider;
    // Ends the search at the first match; when several colliders cover the point, the order of
    // visiting decides which one is returned.
    return false;
  }

  Collider* found = nullptr;

 private:
  QueryFilter filter_;
  b2Vec2 point_;
};

class ClosestRay final : public b2RayCastCallback {
 public:
  explicit ClosestRay(QueryFilter filter) : filter_(filter) {}

  // Box2D reports fixtures in no order of distance. Returning the fraction shortens the ray to
  // this hit, so a later report cannot be farther away and the last accepted one is the nearest.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider& collider = *Collider::of(*fixture);
    if (!filter_.accepts(collider)) return -1;  // look past it
    hit.hit = true;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    hit.fraction = fraction;
    hit.collider = &collider;
    return fraction;  // keep looking for a nearer one
  }

  RaycastHit hit;

 private:
  QueryFilter filter_;
};

// Calls `hook` on the enabled components of `object` while the object stays active and alive.
template <class Hook>
void notifyObject(SceneObject& object, const Hook& hook) {
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    // Tested again before each component, because the hook just called may have deactivated or
    // destroyed the object.
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    if (components[i]->enabled()) hook(*components[i]);
  }
}

// An event of a collider goes to its object and to its rigid body's object.
template <class Hook>
void notify(Collider& collider, const Hook& hook) {
  SceneObject& own = collider.object();
  // Looked up before any hook runs, since a hook may move the collider to another body. When the
  // rigid body sits on the collider's own object, that object is told once, not twice.
  Rigidbody* rigidbody = collider.attachedRigidbody();
  notifyObject(own, hook);
  if (rigidbody && &rigidbody->object() != &own) notifyObject(rigidbody->object(), hook);
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings), world_(b2Vec2(settings.gravity.x, settings.gravity.y)) {
  // With no iterations the solver would leave contacts unresolved, so a zero or negative setting
  // becomes 1.
  settings_.velocityIterations = std::max(1, settings_.velocityIterations);
  settings_.positionIterations = std::max(1, settings_.positionIterations);
  world_.SetContactFilter(&callbacks_);
  world_.SetContactListener(&callbacks_);
  bodies_.reserve(1024);
  colliders_.reserve(1024);
  rehome_.reserve(64);
  entered_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders and bodies can outlive the world, whose Box2D bodies and fixtures die with it.
  // Clearing their pointers here turns a later detach or destroy into a no-op instead of a use of
  // freed memory.
  for (Collider* collider : colliders_) {
    collider->fixtures_.clear();
    collider->host_ = nullptr;
    collider->world_ = nullptr;
  }
  for (PhysicsBody* body : bodies_) {
    if (body->rigidbody_) body->rigidbody_->world_ = nullptr;
    body->body_ = nullptr;
    body->colliders_.clear();
    body->sweptSlot_ = PhysicsBody::kNotSwept;
  }
}

// Box2D's world holds the gravity in force; setGravity does not update settings_.
Vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 gravity) {
  if (!finite(gravity)) {
    log("physics: an unusable gravity is ignored");
    return;
  }
  world_.SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  if (!LayerMatrix::valid(a) || !LayerMatrix::valid(b)) {
    log("physics: layers ", a, " and ", b, " are not both in 0..31; the layer matrix stays");
    return;
  }
  layers_.set(a, b, collide);
  // Refiltering takes effect only inside a Box2D step, so the next physics step must run one even
  // if every body is asleep.
  broadPhaseChanged_ = true;
  // Contacts already made are filtered again, pairs newly allowed are found again.
  for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) fixture->Refilter();
  }
}

// ---- stepping ----

void PhysicsWorld::onPhysicsStep(Engine&, float step) {
  // The order matters. Poses come in before bodies are classified and moved, and beginStep records
  // the starting pose before either mover runs, so movedInStep and the trigger pass see the whole
  // motion. Both movers put new contacts in the same list.
  syncPoses();
  if (swept_.classify(bodies_, layers_, world_.GetGravity(), settings_.sweptCircles)) broadPhaseChanged_ = true;
  for (PhysicsBody* body : bodies_) body->beginStep();
  swept_.move(world_, step, layers_, callbacks_.began());
  // Box2D's step visits every body: skipped while it has nothing to move and nothing new to look at.
  const int substeps = std::max(substepsFor(step), broadPhaseChanged_ ? 1 : 0);
  // With zero sub-steps the loop is skipped, so the division by `substeps` is never reached.
  for (int i = 0; i < substeps; ++i) {
    world_.Step(step / static_cast<float>(substeps), settings_.velocityIterations, settings_.positionIterations);
  }
  broadPhaseChanged_ = false;
  for (PhysicsBody* body : bodies_) {
    // A body that stayed put is not written back, which spares its object a needless transform
    // change and rounding.
    if (!body->movedInStep()) continue;
    body->writeBack();
    // A kinematic body its velocity moved is geometry the swept circles must look up again.
    if (body->body().GetType() != b2_dynamicBody) swept_.geometryChanged();
  }
  triggerPass_.run(world_, colliders_, bodies_, swept_.bodies(), layers_, entered_);
  // Hooks run last, when no Box2D step is under way, because they may create, move or destroy
  // bodies, which Box2D forbids during a step.
  deliver();
}

void PhysicsWorld::syncPoses() {
  // Re-parented colliders are handled first, as attaching can add or remove static bodies in
  // bodies_; the loop over bodies_ starts once that list has settled.
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider& collider = *colliders_[i];
    if (collider.host_ && collider.ancestorsChanged()) {
      detach(collider);
      attach(collider);
    }
  }
  for (PhysicsBody* body : bodies_) body->pushPose();
}

int PhysicsWorld::substepsFor(float step) const {
  float fastest = 0;
  bool moving = false;
  for (const PhysicsBody* body : bodies_) {
    const b2Body& b = body->body();
    // Swept bodies are skipped here too, since their Box2D bodies are disabled.
    if (b.GetType() == b2_staticBody || !b.IsAwake() || !b.IsEnabled()) continue;
    moving = true;
    fastest = std::max(fastest, b.GetLinearVelocity().LengthSquared());
  }
  if (!moving) return 0;
  const float travel = std::sqrt(fastest) * step;
  // An awake body at zero speed still gets one sub-step, so gravity and forces can act on it. With
  // a limit of 1.8 units per sub-step, a speed of 50 over a step of 0.1 travels 5 units, and 5 /
  // 1.8 = 2.8 rounds up to 3 sub-steps.
  return std::clamp(static_cast<int>(std::ceil(travel / kTravelPerSubstep)), 1, kMaxSubsteps);
}

void PhysicsWorld::deliver() {
  std::vector<ContactEvent>& began = callbacks_.began();
  for (std::size_t i = 0; i < began.size(); ++i) {
    // Copied and reached by index, so the event stays valid if a hook makes the list grow.
    const ContactEvent event = began[i];
    // The stored normal points from a into b, and the velocity is a's minus b's. For a resting
    // floor a and a ball b falling at (0, -3), the event holds (0, 1) and (0, 3); the ball gets
    // (0, 1) and (0, -3), the floor (0, -1) and (0, 3).
    const Contact onA{event.a, event.b, event.point, event.normal * -1.0f, event.relativeVelocity};
    const Contact onB{event.b, event.a, event.point, event.normal, event.relativeVelocity * -1.0f};
    notify(*event.a, [&](Component& component) { component.onContactBegin(onA); });
    notify(*event.b, [&](Component& component) { component.onContactBegin(onB); });
  }
  // Emptied only after delivery, so that each contact is announced once.
  began.clear();
  for (std::size_t i = 0; i < entered_.size(); ++i) {
    const TriggerEvent event = entered_[i];
    notify(*event.trigger, [&](Component& component) { component.onTriggerEnter(*event.other); });
    notify(*event.other, [&](Component& component) { component.onTriggerEnter(*event.trigger); });
  }
  entered_.clear();
}

// ---- membership ----

void PhysicsWorld::addBody(PhysicsBody& body) {
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
  // Needs the Box2D body to exist still, as its type is read below. The last body then takes the
  // freed slot: removing slot 1 of four moves the body in slot 3 to slot 1. Removal is quick this
  // way, but the list keeps no order.
  swept_.remove(body);
  if (body.body().GetType() != b2_dynamicBody) geometryChanged();
  PhysicsBody* last = bodies_.back();
  bodies_[body.slot_] = last;
  last->slot_ = body.slot_;
  bodies_.pop_back();
}

void PhysicsWorld::teleported(const PhysicsBody& body) {
  if (body.swept()) {
    swept_.teleported(body);
    return;
  }
  // Makes the next step run Box2D even if nothing is awake, so the body's new place is checked for
  // contacts.
  broadPhaseChanged_ = true;
  if (body.body().GetType() != b2_dynamicBody) swept_.geometryChanged();
}

void PhysicsWorld::shapesChanged(const PhysicsBody& body) {
  broadPhaseChanged_ = true;
  // Dynamic bodies are never geometry at rest; their shapes don't matter to the swept circles.
  if (body.body().GetType() != b2_dynamicBody) swept_.geometryChanged();
}

void PhysicsWorld::addCollider(Collider& collider) {
  collider.serial_ = nextSerial_++;
  // Skips 0 when the counter wraps around, because 0 is the serial of a collider that has never
  // entered a world.
  if (nextSerial_ == 0) nextSerial_ = 1;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
  detach(collider);
  // The stored index counts only if that slot really holds this collider; otherwise the swap below
  // would drop another one.
  if (collider.slot_ >= colliders_.size() || colliders_[collider.slot_] != &collider) return;
  Collider* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
}

void PhysicsWorld::addRigidbody(Rigidbody& rigidbody) {
  // Without a usable pose there is no body, and the colliders stay on the hosts they have.
  if (!rigidbody.body_.create(*this, rigidbody.object(), &rigidbody, rigidbody.definition())) return;
  // Colliders that became active before their body move onto it.
  rehomeBelow(rigidbody.object());
}

void PhysicsWorld::removeRigidbody(Rigidbody& rigidbody) {
  if (!rigidbody.body_.exists()) return;
  rigidbody.rememberMotion();
  // Copied because detach erases from the body's own collider list, which would upset a loop over
  // it.
  rehome_.assign(rigidbody.body_.colliders().begin(), rigidbody.body_.colliders().end());
  for (Collider* collider : rehome_) detach(*collider);
  // Gone before anything attaches again, since nearestRigidbody passes over rigid bodies whose
  // body does not exist.
  rigidbody.body_.destroy();
  // Colliders that stay active fall back to a body further up, or a static body of their own.
  for (Collider* collider : rehome_) {
    if (collider->isActiveAndEnabled() && !collider->object().isDestroyed()) attach(*collider);
  }
}

Rigidbody* PhysicsWorld::nearestRigidbody(SceneObject& object) {
  // The search starts at the object itself, so its own rigid body wins over one on a parent.
  for (SceneObject* up = &object; up; up = up->parent()) {
    for (const auto& component : up->components()) {
      auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
      if (rigidbody && rigidbody->body_.exists()) return rigidbody;
    }
  }
  return nullptr;
}

void PhysicsWorld::rehomeBelow(SceneObject& object) {
  for (const auto& component : object.components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    // Colliders below a deeper rigid body already have the right host and are left alone;
    // rebuilding their fixtures would lose their contacts.
    if (collider && collider->host_ && collider->host_->rigidbody() != nearestRigidbody(object)) {
      detach(*collider);
      attach(*collider);
    }
  }
  for (SceneObject* child : object.children()) rehomeBelow(*child);
}

void PhysicsWorld::attach(Collider& collider) {
  Rigidbody* rigidbody = nearestRigidbody(collider.object());
  PhysicsBody* host = rigidbody ? &rigidbody->body_ : nullptr;
  if (!host) {
    b2BodyDef def;
    def.type = b2_staticBody;
    // On failure host_ stays null: the collider remains in the world's list without fixtures, and
    // detach does nothing for it.
    if (!collider.ownBody_.create(*this, collider.object(), nullptr, def)) return;
    host = &collider.ownBody_;
  }
  host->pushPose();  // shapes are placed relative to where the body stands now
  collider.host_ = host;
  host->colliders().push_back(&collider);
  collider.createFixtures();
  collider.recordAncestors();
}

void PhysicsWorld::detach(Collider& collider) {
  if (!collider.host_) return;
  // Fixtures go before the body that carries them, as destroying the body would free them and
  // leave fixtures_ pointing at nothing.
  collider.destroyFixtures();
  std::erase(collider.host_->colliders(), &collider);
  if (collider.host_ == &collider.ownBody_) collider.ownBody_.destroy();
  collider.host_ = nullptr;
}

// ---- queries ----

// Swept bodies are outside Box2D's broad phase: queries visit their fixtures here, those whose box
// meets `box`, until `visit` returns false.
template <class Visit>
void PhysicsWorld::visitSwept(const b2AABB& box, const Visit& visit) const {
  for (const PhysicsBody* body : swept_.bodies()) {
    const b2Transform& xf = body->body().GetTransform();
    for (const Collider* collider : body->colliders()) {
      for (b2Fixture* fixture : collider->fixtures()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
          b2AABB own;
          shape.ComputeAABB(&own, xf, child);
          if (!b2TestOverlap(own, box)) continue;
          if (!visit(*fixture)) return;
          // One overlapping child is enough, so a fixture is visited at most once.
          break;
        }
      }
    }
  }
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, std::uint32_t layerMask) {
  if (!finite(origin) || !finite(direction) || !std::isfinite(length)) {
    log("physics: a ray cast with an unusable origin, direction or length hits nothing");
    return {};
  }
  syncPoses();
  const Vec2 unit = direction.normalized();
  const b2Vec2 from(origin.x, origin.y);
  // Box2D's ray casts miss a shape they start inside, so that case is settled first, with the hit
  // at the origin facing back along the ray. It comes before the length test, so even a ray of
  // length 0 can hit here.
  if (Collider* inside = containing(from, layerMask)) {
    RaycastHit hit;
    hit.hit = true;
    hit.point = origin;
    hit.normal = unit * -1.0f;
    hit.collider = inside;
    return hit;
  }
  const b2Vec2 to = from + length * b2Vec2(unit.x, unit.y);
  // Box2D asserts that a ray has length. The end points are compared too, because a short ray can
  // round away: at x = 100000 a float cannot hold an added 0.001.
  if (!(length > 0) || !(b2DistanceSquared(from, to) > 0)) return {};
  ClosestRay ray({layerMask, queriesHitTriggers_});
  world_.RayCast(&ray, from, to);
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  // Starts from Box2D's nearest hit, so swept fixtures beyond it are ignored. After a hit at 0.6,
  // a swept one at 0.4 replaces it and shortens the ray to 0.4. A filtered fixture returns -1 and
  // leaves the ray as it is.
  input.maxFraction = ray.hit.hit ? ray.hit.fraction : 1.0f;
  b2AABB box;
  box.lowerBound = b2Min(from, to);
  box.upperBound = b2Max(from, to);
  visitSwept(box, [&](b2Fixture& fixture) {
    for (int child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
      b2RayCastOutput output;
      if (!fixture.RayCast(&output, input, child)) continue;
      const b2Vec2 point = (1.0f - output.fraction) * from + output.fraction * to;
      const float clip = ray.ReportFixture(&fixture, point, output.normal, output.fraction);
      if (clip >= 0 && clip < input.maxFraction) input.maxFraction = clip;  // as Box2D's tree clips the ray
    }
    return true;
  });
  ray.hit.distance = ray.hit.fraction * length;
  return ray.hit;
}

std::size_t PhysicsWorld::boxcast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance,
                                  std::uint32_t layerMask, std::vector<Collider*>& out) {
  // Cleared before the input is checked, so a refused call does not leave old results behind.
  out.clear();
  if (!finite(centre) || !finite(size) || !finite(direction) || !std::isfinite(angle) || !std::isfinite(distance) ||
      size.x < 0 || size.y < 0) {
    log("physics: a box cast with an unusable centre, size, angle, direction or distance touches nothing");
    return 0;
  }
  syncPoses();
  const float c = std::cos(angle * kDegToRad), s = std::sin(angle * kDegToRad);
  const Vec2 half = size * 0.5f;
  const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // A negative distance counts as 0 and gives a plain overlap test at `centre`.
  const Vec2 shift = direction.normalized() * std::max(distance, 0.0f);
  b2Vec2 points[8];
  int count = 0;
  for (const Vec2 sign : signs) {
    const Vec2 p{sign.x * half.x, sign.y * half.y};
    points[count++] = {centre.x + c * p.x - s * p.y, centre.y + s * p.x + c * p.y};
  }
  if (shift.x != 0 || shift.y != 0) {
    // The box at both ends of the move spans the whole swept area, as it does not turn on the way.
    // A 2 by 2 box at the origin moved 3 along x has corners at x = -1 and 1, then at 2 and 4.
    for (int i = 0; i < 4; ++i) points[count++] = points[i] + b2Vec2(shift.x, shift.y);
  }
  return collectOverlaps(points, count, 0.0f, layerMask, out);
}

std::size_t PhysicsWorld::overlapBox(Vec2 centre, Vec2 size, float angle, std::uint32_t layerMask,
                                     std::vector<Collider*>& out) {
  return boxcast(centre, size, angle, {}, 0.0f, layerMask, out);
}

std::size_t PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t layerMask,
                                        std::vector<Collider*>& out) {
  out.clear();
  if (!finite(centre) || !std::isfinite(radius) || radius < 0) {
    log("physics: a circle overlap with an unusable centre or radius touches nothing");
    return 0;
  }
  syncPoses();
  const b2Vec2 point(centre.x, centre.y);
  // A circle is one point with a radius around it.
  return collectOverlaps(&point, 1, radius, layerMask, out);
}

Collider* PhysicsWorld::overlapPoint(Vec2 point, std::uint32_t layerMask) {
  if (!finite(point)) {
    log("physics: a point overlap at an unusable point finds nothing");
    return nullptr;
  }
  syncPoses();
  return containing({point.x, point.y}, layerMask);
}

std::size_t PhysicsWorld::collectOverlaps(const b2Vec2* points, int count, float radius, std::uint32_t layerMask,
                                          std::vector<Collider*>& out) {
  b2AABB box;
  box.lowerBound = box.upperBound = points[0];
  for (int i = 1; i < count; ++i) {
    box.lowerBound = b2Min(box.lowerBound, points[i]);
    box.upperBound = b2Max(box.upperBound, points[i]);
  }
  // The search box must include the radius, or shapes touching only the rounded rim would not be
  // offered to the query.
  box.lowerBound -= b2Vec2(radius, radius);
  box.upperBound += b2Vec2(radius, radius);
  OverlapQuery query({layerMask, queriesHitTriggers_}, points, count, radius, out);
  world_.QueryAABB(&query, box);
  visitSwept(box, [&](b2Fixture& fixture) { return query.ReportFixture(&fixture); });
  return out.size();
}

Collider* PhysicsWorld::containing(b2Vec2 point, std::uint32_t layerMask) {
  b2AABB box;
  box.lowerBound = point - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = point + b2Vec2(b2_epsilon, b2_epsilon);
  PointQuery query({layerMask, queriesHitTriggers_}, point);
  world_.QueryAABB(&query, box);
  // Skipped after a match, since another report would overwrite `found`.
  if (!query.found) visitSwept(box, [&](b2Fixture& fixture) { return query.ReportFixture(&fixture); });
  return query.found;
}

}  // namespace qv
