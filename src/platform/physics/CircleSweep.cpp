#include "platform/physics/CircleSweep.h"

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A shape's core in its body's frame: one point (a circle), a segment seen as a polygon of two faces
// back to back (an edge), or a convex polygon; face i runs from vertex i to vertex i + 1.
struct Core {
  const b2Vec2* vertices = nullptr;
  const b2Vec2* normals = nullptr;
  int count = 0;
  b2Vec2 own[4];  // the point, or the segment's ends and its two face normals

  Core(const b2Shape& shape, int child) {
    switch (shape.GetType()) {
      case b2Shape::e_circle:
        own[0] = static_cast<const b2CircleShape&>(shape).m_p;
        vertices = own;
        count = 1;
        break;
      case b2Shape::e_polygon: {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        vertices = polygon.m_vertices;
        normals = polygon.m_normals;
        count = polygon.m_count;
        break;
      }
      case b2Shape::e_edge: segment(static_cast<const b2EdgeShape&>(shape)); break;
      case b2Shape::e_chain: {
        b2EdgeShape edge;
        static_cast<const b2ChainShape&>(shape).GetChildEdge(&edge, child);
        segment(edge);
        break;
      }
      case b2Shape::e_typeCount: break;
    }
  }
  Core(const Core&) = delete;  // points into itself
  Core& operator=(const Core&) = delete;

  int next(int i) const { return i + 1 < count ? i + 1 : 0; }

 private:
  void segment(const b2EdgeShape& edge) {
    own[0] = edge.m_vertex1;
    own[1] = edge.m_vertex2;
    own[2] = b2Cross(edge.m_vertex2 - edge.m_vertex1, 1.0f);
    own[2].Normalize();
    own[3] = -own[2];
    vertices = own;
    normals = own + 2;
    count = 2;
  }
};

float towardsVertex(b2Vec2 point, b2Vec2 vertex, b2Vec2 fallback, b2Vec2& normal) {
  normal = point - vertex;
  const float distance = normal.Normalize();
  if (distance < b2_epsilon) normal = fallback;
  return distance;
}

// Distance from `p` to the core, as Box2D finds it between a polygon and a circle: the face of
// largest separation, or one of its two ends when `p` lies beyond it.
float distanceTo(const Core& core, b2Vec2 p, b2Vec2& normal) {
  if (core.count == 1) return towardsVertex(p, core.vertices[0], b2Vec2(0, 1), normal);
  int face = 0;
  float separation = -b2_maxFloat;
  for (int i = 0; i < core.count; ++i) {
    const float s = b2Dot(core.normals[i], p - core.vertices[i]);
    if (s > separation) {
      separation = s;
      face = i;
    }
  }
  const b2Vec2 v1 = core.vertices[face], v2 = core.vertices[core.next(face)], n = core.normals[face];
  if (separation > 0 || core.count == 2) {  // outside a polygon; a segment has no inside
    if (b2Dot(p - v1, v2 - v1) <= 0) return towardsVertex(p, v1, n, normal);
    if (b2Dot(p - v2, v1 - v2) <= 0) return towardsVertex(p, v2, n, normal);
  }
  normal = n;
  return separation;
}

// Whether `p + t m`, starting farther than `reach` from `vertex`, comes within `reach` of it before
// `best`; if so `best` and `normal` become the time and the direction from the vertex.
bool enterDisc(b2Vec2 p, b2Vec2 m, b2Vec2 vertex, float reach, float& best, b2Vec2& normal) {
  const b2Vec2 f = p - vertex;
  const float b = b2Dot(f, m);
  const float c = b2Dot(f, f) - reach * reach;
  if (b >= 0 || c < 0) return false;
  const float disc = b * b - b2Dot(m, m) * c;
  if (disc < 0) return false;
  const float t = c / (-b + std::sqrt(disc));  // the nearer root, without cancellation
  if (t >= best) return false;
  best = t;
  normal = p + t * m - vertex;
  normal.Normalize();
  return true;
}

// The same for the core grown by `reach`: through a face's band or a corner's disc, whichever comes
// first. A union of convex pieces is entered first through one of them, so no Voronoi tests are
// needed. `separation` and `approach` hold each face's signed distance from `p` and its rate along `m`.
bool enter(const Core& core, b2Vec2 p, b2Vec2 m, float reach, const float* separation, const float* approach,
           float& best, b2Vec2& normal) {
  bool found = false;
  for (int i = 0; i < core.count; ++i) {
    if (approach[i] >= 0 || separation[i] < reach) continue;
    const float t = (separation[i] - reach) / -approach[i];
    if (t >= best) continue;
    const b2Vec2 along = core.vertices[core.next(i)] - core.vertices[i];
    const float u = b2Dot(p + t * m - core.vertices[i], along);
    if (u < 0 || u > b2Dot(along, along)) continue;
    best = t;
    normal = core.normals[i];
    found = true;
  }
  for (int k = 0; k < core.count; ++k) found = enterDisc(p, m, core.vertices[k], reach, best, normal) || found;
  return found;
}

// When a centre starting `distance` from the core (nearer than `reach`, nearest feature along
// `normal`) reaches `contact` while sliding by `m`: the distance along a line is convex, so it can only
// shrink while closing in on the nearest feature, and no faster than that closing speed.
bool closeIn(float distance, b2Vec2 normal, b2Vec2 m, float contact, float& t) {
  const float closing = b2Dot(normal, m);
  if (closing >= 0) return false;
  t = distance <= contact ? 0.0f : (distance - contact) / -closing;
  return t <= 1;
}

}  // namespace

float coreDistance(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 point, b2Vec2& normal) {
  const Core core(shape, child);
  b2Vec2 local;
  const float distance = distanceTo(core, b2MulT(xf, point), local);
  normal = b2Mul(xf.q, local);
  return distance;
}

bool sweepCircle(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 from, b2Vec2 move, float contact,
                 float reach, CircleHit& hit) {
  if (move.x == 0 && move.y == 0) return false;
  const b2Vec2 p = b2MulT(xf, from);
  const b2Vec2 m = b2MulT(xf.q, move);
  float t = std::nextafter(1.0f, 2.0f);  // entering exactly at the end of the move counts
  float at = reach;
  b2Vec2 n;
  if (shape.GetType() == b2Shape::e_circle) {
    const b2Vec2 centre = static_cast<const b2CircleShape&>(shape).m_p;
    if (b2DistanceSquared(p, centre) >= reach * reach) {
      if (!enterDisc(p, m, centre, reach, t, n)) return false;
    } else {
      at = towardsVertex(p, centre, b2Vec2(0, 1), n);
      if (!closeIn(at, n, m, contact, t)) return false;
      if (t > 0) at = towardsVertex(p + t * m, centre, n, n);
    }
  } else {
    const Core core(shape, child);
    if (core.count < 2) return false;
    float separation[b2_maxPolygonVertices], approach[b2_maxPolygonVertices];
    float most = -b2_maxFloat;
    for (int i = 0; i < core.count; ++i) {
      separation[i] = b2Dot(core.normals[i], p - core.vertices[i]);
      approach[i] = b2Dot(core.normals[i], m);
      // The whole move stays beyond this face's band: it never comes within reach.
      if (std::min(separation[i], separation[i] + approach[i]) > reach) return false;
      most = std::max(most, separation[i]);
    }
    // Beyond a face by `reach` is out of reach; short of that it may still be, off a corner.
    const float distance = most >= reach ? most : distanceTo(core, p, n);
    if (distance >= reach) {
      if (!enter(core, p, m, reach, separation, approach, t, n)) return false;
    } else {
      if (!closeIn(distance, n, m, contact, t)) return false;
      at = t > 0 ? distanceTo(core, p + t * m, n) : distance;
    }
  }
  hit.fraction = t;
  hit.normal = b2Mul(xf.q, n);
  hit.distance = at;
  return true;
}

bool slideReaches(const b2Shape& shape, int child, const b2Transform& xf, b2Vec2 from, b2Vec2 move, float reach) {
  b2Vec2 normal;
  if (coreDistance(shape, child, xf, from, normal) < reach) return true;
  CircleHit hit;
  return sweepCircle(shape, child, xf, from, move, reach, reach, hit);
}

}  // namespace qv
