#pragma once
// Exact overlap tests between Box2D shapes, for shapes at rest and for shapes sliding over a step.
// Touching counts as overlapping. Shapes keep their Box2D skin (0.01 on polygons and edges).

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

class b2Shape;

namespace qv {

/// Whether the convex hull of `points`, grown by `radius`, touches child `child` of `shape` placed at `xf`.
bool hullOverlaps(const b2Vec2* points, int count, float radius, const b2Shape& shape, int child,
                  const b2Transform& xf);

/// Whether child `childA` of `a`, moving from `a0` to `a1`, touches child `childB` of `b`, moving from
/// `b0` to `b1`, at any moment between. The motion is taken as a straight slide; a turn is approximated
/// by the hull of its end poses.
bool sweptOverlap(const b2Shape& a, int childA, const b2Transform& a0, const b2Transform& a1, const b2Shape& b,
                  int childB, const b2Transform& b0, const b2Transform& b1);

/// World box around child `child` of `shape` over a slide from `xf0` to `xf1`.
b2AABB sweptBox(const b2Shape& shape, int child, const b2Transform& xf0, const b2Transform& xf1);

}  // namespace qv
