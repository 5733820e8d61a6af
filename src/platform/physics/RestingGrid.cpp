/*
 * Runs one query over Box2D's whole broad phase, keeps the solid fixture children whose body isn't
 * dynamic, and bins them into the grid. Entries hold raw fixture pointers, so the grid must be
 * rebuilt before use once such a fixture is gone.
 */
#include "platform/physics/RestingGrid.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace qv {

class RestingGrid::Gather {
 public:
  Gather(const b2BroadPhase& broadPhase, std::vector<Entry>& out) : broadPhase_(broadPhase), out_(out) {}

  bool QueryCallback(int32 proxyId) {
    const auto& proxy = *static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    const b2Fixture& fixture = *proxy.fixture;
    if (!fixture.IsSensor() && fixture.GetBody()->GetType() != b2_dynamicBody) {
      out_.push_back({&fixture, proxy.childIndex, proxy.aabb});
    }
    // True tells Box2D to go on; false would end the query at this proxy.
    return true;
  }

 private:
  const b2BroadPhase& broadPhase_;
  std::vector<Entry>& out_;
};

void RestingGrid::rebuild(const b2World& world) {
  // Without this, entries of the previous rebuild would be binned again.
  gathered_.clear();
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  Gather gather(broadPhase, gathered_);
  b2AABB everywhere;
  everywhere.lowerBound.Set(-b2_maxFloat, -b2_maxFloat);
  everywhere.upperBound.Set(b2_maxFloat, b2_maxFloat);
  broadPhase.Query(&gather, everywhere);
  grid_.build(gathered_);
}

}  // namespace qv
