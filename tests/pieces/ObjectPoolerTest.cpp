#include "platform/core/SceneObject.h"
#include "pools/ObjectPooler.h"
#include "pools/ObjectPoolerManager.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Marker : qv::Component {};

class ObjectPoolerTest : public ::testing::Test {
 protected:
  // The template has to be in place before Initialize, which fills the pool at once. With none
  // given, the pool makes plain objects of its own.
  ObjectPooler& makePool(const std::string& name, qv::Template made = {}) {
    qv::SceneObject& o = h.engine().createObject(name);
    ObjectPooler& pool = o.addComponent<ObjectPooler>();
    pool.PooledObject = std::move(made);
    pool.Initialize();
    return pool;
  }
  qv::test::EngineHarness h;
};

TEST_F(ObjectPoolerTest, HandsOutInCreationOrderAndGrowsByOne) {
  ObjectPooler& pool = makePool("squarePooler");
  ASSERT_EQ(pool.PooledObjects.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    qv::SceneObject* taken = pool.GetPooledObject();
    EXPECT_EQ(taken, pool.PooledObjects[i]);
    EXPECT_FALSE(taken->activeSelf());
    // Taking an object does not mark it as taken; without this call the next GetPooledObject would
    // return the same one.
    taken->setActive(true);
  }
  qv::SceneObject* eleventh = pool.GetPooledObject();
  EXPECT_EQ(pool.PooledObjects.size(), 11u);
  EXPECT_EQ(eleventh, pool.PooledObjects[10]);
}

TEST_F(ObjectPoolerTest, FreedObjectsComeBackOldestFirst) {
  ObjectPooler& pool = makePool("p");
  for (int i = 0; i < 10; ++i) pool.GetPooledObject()->setActive(true);
  // Freed in the order 7, then 3, yet 3 comes back first: the search goes by position in
  // PooledObjects, not by the time an object was freed.
  pool.PooledObjects[7]->setActive(false);
  pool.PooledObjects[3]->setActive(false);
  qv::SceneObject* first = pool.GetPooledObject();
  EXPECT_EQ(first, pool.PooledObjects[3]);
  first->setActive(true);
  EXPECT_EQ(pool.GetPooledObject(), pool.PooledObjects[7]);
}

TEST_F(ObjectPoolerTest, UntemplatedObjectsAreNamedAfterThePool) {
  ObjectPooler& pool = makePool("squarePooler");
  EXPECT_EQ(pool.PooledObjects[0]->name(), "squarePooler PooledObject");
  EXPECT_EQ(pool.PooledObjects[0]->parent(), &pool.object());
}

TEST_F(ObjectPoolerTest, TemplatesAndComponentKindsApplyToEveryCopy) {
  qv::SceneObject& o = h.engine().createObject("pool");
  ObjectPooler& pool = o.addComponent<ObjectPooler>();
  pool.PooledObject = [](qv::Engine& e) -> qv::SceneObject& { return e.createObject("copy"); };
  // The functions in this list run on every object the pool makes, after the template has built
  // it.
  pool.Initialize({[](qv::SceneObject& made) { made.addComponent<Marker>(); }});
  for (qv::SceneObject* made : pool.PooledObjects) {
    EXPECT_EQ(made->name(), "copy");
    EXPECT_NE(made->getComponent<Marker>(), nullptr);
  }
}

TEST_F(ObjectPoolerTest, DisableAllAndCheckActive) {
  ObjectPooler& pool = makePool("p");
  pool.DisableAllObject();
  EXPECT_FALSE(pool.CheckPoolerObjectActive());
  pool.GetPooledObject()->setActive(true);
  EXPECT_TRUE(pool.CheckPoolerObjectActive());
  pool.DisableAllObject();
  EXPECT_FALSE(pool.CheckPoolerObjectActive());
  // Switching everything off keeps the objects, so the pool still holds its ten.
  EXPECT_EQ(pool.PooledObjects.size(), 10u);
}

TEST_F(ObjectPoolerTest, ManagerBuildsTwentyEightPoolsInOrderAndOnce) {
  qv::SceneObject& board = h.engine().createObject("ObjectPooling");
  board.addComponent<ObjectPoolerManager>();
  ObjectPoolerManager* manager = ObjectPoolerManager::Instance;
  ASSERT_NE(manager, nullptr);
  const auto& pools = board.children();
  ASSERT_EQ(pools.size(), 28u);
  EXPECT_EQ(pools.front()->name(), "effectTouchTgtrPooler");
  EXPECT_EQ(pools[2]->name(), "effectTouchTgbtPooler");
  EXPECT_EQ(pools[17]->name(), "laserHorizontalPooler");
  EXPECT_EQ(pools[18]->name(), "squarePooler");
  EXPECT_EQ(pools.back()->name(), "squareSquareBomPooler");
  EXPECT_EQ(&manager->effectTouchTgbrPooler->object(), pools[2]);
  int objects = 0;
  for (const auto* pool : pools) objects += static_cast<int>(pool->children().size());
  // 28 pools of 10 objects, each object a child of its pool.
  EXPECT_EQ(objects, 280);

  manager->squarePooler->GetPooledObject()->setActive(true);
  manager->ballPooler->GetPooledObject()->setActive(true);
  manager->OffAllObject();
  EXPECT_FALSE(manager->squarePooler->CheckPoolerObjectActive());
  EXPECT_FALSE(manager->ballPooler->CheckPoolerObjectActive());

  // A second manager gives up its whole object instead of replacing Instance, so pointers to the
  // first one's pools stay good.
  qv::SceneObject& second = h.engine().createObject("ObjectPooling");
  second.addComponent<ObjectPoolerManager>();
  EXPECT_EQ(ObjectPoolerManager::Instance, manager);
  EXPECT_TRUE(second.isDestroyed());
}

TEST_F(ObjectPoolerTest, ManagerSurvivesSceneLoads) {
  h.loadScene(1, [](qv::Engine& e) { e.createObject("ObjectPooling").addComponent<ObjectPoolerManager>(); });
  ObjectPoolerManager* manager = ObjectPoolerManager::Instance;
  // The second scene builds nothing, so finding the object afterwards means it was carried over,
  // not made again.
  h.loadScene(2, [](qv::Engine&) {});
  EXPECT_EQ(ObjectPoolerManager::Instance, manager);
  EXPECT_NE(h.engine().find("ObjectPooling"), nullptr);
}

}  // namespace
