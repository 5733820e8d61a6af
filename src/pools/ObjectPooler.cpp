#include "pools/ObjectPooler.h"

#include "platform/core/SceneObject.h"

void ObjectPooler::Initialize() {
  PooledObjects.clear();
  reserve(PoolLength);
}

void ObjectPooler::Initialize(std::vector<ComponentKind> kinds) {
  componentsToAdd = std::move(kinds);
  Initialize();
}

void ObjectPooler::CreateObjectInPool() {
  qv::Engine& e = engine();
  qv::SceneObject* made =
      PooledObject ? &e.instantiate(PooledObject) : &e.createObject(object().name() + " PooledObject");
  made->setActive(false);
  PooledObjects.push_back(made);
  for (const ComponentKind& addKind : componentsToAdd) addKind(*made);
  made->setParent(Parent ? &Parent->object() : &object(), true);
}

void ObjectPooler::reserve(int count) {
  while (static_cast<int>(PooledObjects.size()) < count) CreateObjectInPool();
}

qv::SceneObject* ObjectPooler::GetPooledObject() {
  for (qv::SceneObject* pooled : PooledObjects) {
    if (!pooled->activeInHierarchy()) return pooled;
  }
  const std::size_t made = PooledObjects.size();
  CreateObjectInPool();
  return PooledObjects[made];
}

void ObjectPooler::DisableAllObject() {
  for (qv::SceneObject* pooled : PooledObjects) {
    if (pooled->activeSelf()) pooled->setActive(false);
  }
}

bool ObjectPooler::CheckPoolerObjectActive() const {
  for (const qv::SceneObject* pooled : PooledObjects) {
    if (pooled->activeInHierarchy()) return true;
  }
  return false;
}

qv::SceneObject* spawnPooledAt(ObjectPooler* pool, qv::Vec3 at) {
  if (!pool) return nullptr;
  qv::SceneObject* taken = pool->GetPooledObject();
  taken->transform().setPosition(at);
  taken->setActive(true);
  return taken;
}
