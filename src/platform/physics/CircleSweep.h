#pragma once
// When a sliding circle first touches a Box2D shape, solved exactly: the circle's centre slides against
// the shape's core (its points, segment or polygon, without Box2D's skin) grown by a contact distance,
// with round corners. Used by the swept circles, which move without Box2D's solver.

#include <box2d/b2_common.h>
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <algorithm>

namespace qv {

/// Where a sliding circle's centre first comes within reach of a shape.
struct CircleHit {
  float fraction = 1;   ///< share of the move made before the contact, 0 to 1
  b2Vec2 normal{0, 0};  ///< unit normal from the shape towards the centre, in the world
  float distance = 0;   ///< distance of the centre from the shape's core then: the reach, or less from nearer
};

/// How close the centre of a circle of `radius` comes to the core of `shape` when the two meet: where
/// Box2D's continuous pass stops a body (3 linear slops into the skins), and never less than one slop.
inline float contactDistance(float radius, const b2Shape& shape) {
  return std::max(b2_linearSlop, radius + shape.m_radius - 3.0f * b2_linearSlop);
}

/// Distance from `point` to the core of child `child` of `shape` placed at `xf`, negative inside a
/// polygon; `normal` gets the unit direction from the nearest core feature towards `point`.
float coreDistance(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 point, b2Vec2& normal);

/// Whether a centre sliding from `from` by `move` meets child `child` of `shape` at `xf`, and where.
/// From farther than `reach` it meets the shape on reaching `reach`; from nearer (a centre resting in
/// the band between `contact` and `reach`, or pushed inside) it meets it only while closing in, on
/// reaching `contact`, or at once when already there. `contact` <= `reach`.
bool sweepCircle(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 from, b2Vec2 move, float contact,
                 float reach, CircleHit& hit);

/// Whether a centre sliding from `from` by `move` comes nearer than `reach` to the core of child `child`
/// of `shape` at `xf` at any moment, its start included.
bool slideReaches(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 from, b2Vec2 move, float reach);

}  // namespace qv
