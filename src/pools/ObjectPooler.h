#pragma once
// One pool: an ordered list of copies of one object template. An object is free while it is
// inactive and in use while active; a user gives it back by deactivating it.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

#include <functional>
#include <vector>

namespace qv {
class SceneObject;
class Transform;
}  // namespace qv

class ObjectPooler : public qv::Component {
 public:
  /// Adds one component kind to a freshly made object.
  using ComponentKind = std::function<void(qv::SceneObject&)>;

  /// Where new objects are attached; none: under the pool's own object.
  qv::Transform* Parent = nullptr;
  /// The template copied for each new object; none: an empty object.
  qv::Template PooledObject;
  /// Every object the pool has made, oldest first. Only grows.
  std::vector<qv::SceneObject*> PooledObjects;
  /// Objects made up front by Initialize; fixed when the component is made, whatever the scene configured.
  int PoolLength = 10;
  /// Component kinds added to every new object, in order.
  std::vector<ComponentKind> componentsToAdd;

  /// Starts a new list and makes PoolLength objects.
  void Initialize();
  /// Stores the component kinds, then does the same as Initialize().
  void Initialize(std::vector<ComponentKind> kinds);
  /// Makes one new inactive object and appends it.
  void CreateObjectInPool();
  /// Makes objects until the pool holds `count`, so that many can be out at once without it growing.
  void reserve(int count);
  /// A free object (inactive), making one more when all are in use.
  qv::SceneObject* GetPooledObject();
  /// Deactivates every active object of the pool.
  void DisableAllObject();
  /// Whether any object of the pool is active.
  bool CheckPoolerObjectActive() const;
};

/// Takes an object from `pool`, puts it at `at` in the world and switches it on, and returns it; nothing
/// (nullptr) without a pool.
qv::SceneObject* spawnPooledAt(ObjectPooler* pool, qv::Vec3 at);
