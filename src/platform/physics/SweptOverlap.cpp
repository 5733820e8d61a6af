#include "platform/physics/SweptOverlap.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_shape.h>

namespace qv {
namespace {

bool same(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

bool hullOverlaps(const b2Vec2* points, int count, float radius, const b2Shape& shape, int child,
                  const b2Transform& xf) {
  b2DistanceInput input;
  // GJK only looks for the farthest point in a direction, so a loose point set stands for its hull.
  input.proxyA.Set(points, count, radius);
  input.proxyB.Set(&shape, child);
  input.transformA.SetIdentity();
  input.transformB = xf;
  input.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output.distance < 10.0f * b2_epsilon;  // the tolerance of b2TestOverlap
}

bool sweptOverlap(const b2Shape& a, int childA, const b2Transform& a0, const b2Transform& a1, const b2Shape& b,
                  int childB, const b2Transform& b0, const b2Transform& b1) {
  // Work in b's frame: a's relative poses at both ends span the region a sweeps past b.
  b2DistanceProxy proxy;
  proxy.Set(&a, childA);
  const b2Transform start = b2MulT(b0, a0);
  const b2Transform end = b2MulT(b1, a1);
  b2Vec2 points[2 * b2_maxPolygonVertices];
  int count = 0;
  for (int i = 0; i < proxy.m_count; ++i) points[count++] = b2Mul(start, proxy.m_vertices[i]);
  if (!same(start, end)) {
    for (int i = 0; i < proxy.m_count; ++i) points[count++] = b2Mul(end, proxy.m_vertices[i]);
  }
  b2Transform identity;
  identity.SetIdentity();
  return hullOverlaps(points, count, proxy.m_radius, b, childB, identity);
}

b2AABB sweptBox(const b2Shape& shape, int child, const b2Transform& xf0, const b2Transform& xf1) {
  b2AABB box, end;
  shape.ComputeAABB(&box, xf0, child);
  if (!same(xf0, xf1)) {
    shape.ComputeAABB(&end, xf1, child);
    box.Combine(end);
  }
  return box;
}

}  // namespace qv
