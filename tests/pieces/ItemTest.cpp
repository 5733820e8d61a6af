#include "pieces/Item.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using qv::test::levelText;

int activeCount(const ObjectPooler* pool) {
  int n = 0;
  for (const qv::SceneObject* o : pool->PooledObjects) n += o->activeInHierarchy();
  return n;
}

class ItemTest : public ::testing::Test {
 protected:
  // Each cell maps a list index to a block's code and value: {7, 1} is a row bomb that one hit
  // sets off.
  void start(const std::map<int, std::pair<int, int>>& cells, int count = 81) {
    h.writeBallCounts("10");
    h.writeLevel(1, levelText(cells, count));
    h.startGame(1);
    h.step();  // the pieces' colliders join the world
  }
  ObjectPoolerManager& pools() { return *ObjectPoolerManager::Instance; }
  // The active block standing on list index `stt`, or nullptr.
  Item* blockAt(int stt) {
    for (qv::SceneObject* pool : pools().object().children()) {
      for (qv::SceneObject* piece : pool->children()) {
        Item* item = piece->getComponent<Item>();
        if (item && piece->activeInHierarchy() && item->stt == stt) return item;
      }
    }
    return nullptr;
  }
  qv::test::GameHarness h;
};

TEST_F(ItemTest, ColourFollowsTheValueModuloEight) {
  start({{0, {1, 1}}});
  Item& item = *blockAt(0);
  const std::pair<int, const qv::Sprite*> table[] = {
      {1, &item.blue},   {8, &item.red},  {9, &item.blue},        {16, &item.red},   {3, &item.purple},
      {4, &item.orange}, {5, &item.pink}, {6, &item.lightYellow}, {7, &item.yellow}, {2, &item.green},
  };
  for (const auto& [value, look] : table) {
    item.value = value;
    item.SetColor();
    EXPECT_EQ(item.sprite->sprite().uv.u0, look->uv.u0) << value;
    EXPECT_EQ(item.sprite->sprite().uv.v0, look->uv.v0) << value;
  }
  item.value = -3;  // a negative remainder leaves the look alone
  item.SetColor();
  EXPECT_EQ(item.colorValue, -3);
  EXPECT_EQ(item.sprite->sprite().uv.u0, table[9].second->uv.u0);
}

// The value goes from 3 to 2, which turns purple to green and is copied to valuesDim. At the
// break, keysDim drops to 0 and a break effect appears.
TEST_F(ItemTest, BallContactsWearABlockDownAndBreakIt) {
  start({{40, {1, 3}}});
  Item& item = *blockAt(40);
  EXPECT_EQ(item.sprite->sprite().uv.u0, item.purple.uv.u0);
  const qv::Vec3 at = item.transform().position();
  // A ball bouncing between the block and the top wall hits it again and again.
  qv::SceneObject& ball = *pools().ballPooler->GetPooledObject();
  ball.transform().setPosition({at.x, at.y + 2, 0});
  ball.setActive(true);
  ball.getComponent<qv::Rigidbody>()->setVelocity({0, -12});
  ASSERT_TRUE(h.stepUntil([&] { return item.value == 2; }, 120));
  EXPECT_EQ(item.sprite->sprite().uv.u0, item.green.uv.u0);
  EXPECT_EQ((*GameControll::valuesDim)[40], 2);
  EXPECT_EQ(activeCount(pools().effectTouchSquarePooler), 1);
  EXPECT_TRUE(ControlSound::instance->soundTouchItem->isPlaying());
  // The block is pooled and only switched off when it breaks, so the reference can still be read
  // here.
  ASSERT_TRUE(h.stepUntil([&] { return !item.object().activeInHierarchy(); }, 600));
  EXPECT_EQ((*GameControll::keysDim)[40], 0);
  EXPECT_EQ(activeCount(pools().brokenPooler), 1);
}

// Hits in quick succession start the block's running flash over, bright again, instead of stacking flashes.
TEST_F(ItemTest, EachHitRestartsTheBlocksOneFlash) {
  start({{40, {1, 50}}, {41, {1, 50}}});
  Item& block = *blockAt(40);
  const auto flashes = [&] {
    std::vector<const qv::SceneObject*> shown;
    for (const qv::SceneObject* o : pools().effectTouchSquarePooler->PooledObjects) {
      if (o->activeInHierarchy()) shown.push_back(o);
    }
    return shown;
  };
  block.TakeDamage();
  ASSERT_EQ(flashes().size(), 1u);
  const qv::SceneObject* flash = flashes().front();
  h.step(20);  // past the hold: grown and faded a little
  const qv::SpriteRenderer& look = *flash->getComponent<qv::SpriteRenderer>();
  ASSERT_LT(look.color().a, 0.9f);
  block.TakeDamage();
  block.TakeDamage();
  EXPECT_EQ(flashes(), std::vector<const qv::SceneObject*>{flash});
  EXPECT_EQ(look.color().a, 1);
  EXPECT_EQ(flash->transform().localScale().x, 1);
  blockAt(41)->TakeDamage();  // another block flashes on its own
  EXPECT_EQ(flashes().size(), 2u);
  ASSERT_TRUE(h.stepUntil([&] { return flashes().empty(); }, 120));
  block.TakeDamage();  // a flash that ended went back to the pool; the next hit takes one again
  EXPECT_EQ(flashes().size(), 1u);
}

TEST_F(ItemTest, RowBombBreaksItsRowWithOneExplosionSound) {
  std::map<int, std::pair<int, int>> cells{{36, {7, 1}}, {45, {1, 5}}};
  for (int i = 37; i <= 44; ++i) cells[i] = {1, 9};
  start(cells);
  Item& bomb = *blockAt(36);
  const float rowY = bomb.transform().position().y;
  bomb.TakeDamage();
  EXPECT_TRUE(ControlSound::instance->soundBoom->isPlaying());
  ASSERT_EQ(activeCount(pools().effectBoomHorizontalPooler), 1);
  const qv::SceneObject* blast = nullptr;
  for (auto* o : pools().effectBoomHorizontalPooler->PooledObjects) {
    if (o->activeInHierarchy()) blast = o;
  }
  EXPECT_FLOAT_EQ(blast->transform().position().x, 0);
  EXPECT_FLOAT_EQ(blast->transform().position().y, rowY);
  h.step(3);
  for (int i = 36; i <= 44; ++i) {
    EXPECT_EQ(blockAt(i), nullptr) << i;
    EXPECT_EQ((*GameControll::keysDim)[i], 0) << i;
  }
  EXPECT_NE(blockAt(45), nullptr);                             // the row above stands
  EXPECT_EQ(activeCount(pools().effectTouchSquarePooler), 1);  // only the bomb's own hit flashes
}

TEST_F(ItemTest, ExplosionsChainThroughBombBlocksWithoutMoreSound) {
  // A row bomb whose row holds a column bomb: the column goes too.
  std::map<int, std::pair<int, int>> cells{{36, {7, 1}}, {40, {8, 6}}, {4, {1, 6}}, {76, {1, 6}}, {44, {1, 6}}};
  start(cells);
  blockAt(36)->TakeDamage();
  h.step(4);
  for (int stt : {36, 40, 44, 4, 76}) EXPECT_EQ(blockAt(stt), nullptr) << stt;
  EXPECT_EQ(activeCount(pools().effectBoomVerticalPooler), 1);
  for (auto* o : pools().effectBoomVerticalPooler->PooledObjects) {
    if (o->activeInHierarchy()) { EXPECT_FLOAT_EQ(o->transform().position().y, 0.59f); }
  }
}

TEST_F(ItemTest, EachBombKindSetsOffItsExplosions) {
  struct Case {
    int code;
    ObjectPooler* ObjectPoolerManager::*pool;
    int count;
  };
  const Case cases[] = {
      {7, &ObjectPoolerManager::effectBoomHorizontalPooler, 1}, {8, &ObjectPoolerManager::effectBoomVerticalPooler, 1},
      {9, &ObjectPoolerManager::effectBoomHorizontalPooler, 1}, {9, &ObjectPoolerManager::effectBoomVerticalPooler, 1},
      {10, &ObjectPoolerManager::effectBoomSquarePooler, 1},
  };
  for (const Case& c : cases) {
    qv::test::GameHarness run;
    run.writeBallCounts("10");
    run.writeLevel(1, levelText({{40, {c.code, 1}}}, 81));
    run.startGame(1);
    Item* bomb = nullptr;
    for (auto* pool : ObjectPoolerManager::Instance->object().children()) {
      for (auto* o : pool->children()) {
        if (o->activeInHierarchy() && o->getComponent<Item>()) bomb = o->getComponent<Item>();
      }
    }
    ASSERT_NE(bomb, nullptr);
    bomb->TakeDamage();
    EXPECT_EQ(activeCount(ObjectPoolerManager::Instance->*c.pool), c.count) << c.code;
  }
}

TEST_F(ItemTest, AreaBombBreaksTheNineCellsAroundIt) {
  std::map<int, std::pair<int, int>> cells;
  // Covers indices 30 to 32, 39 to 41 and 48 to 50, with the bomb replacing the centre at 40.
  for (int row = 3; row <= 5; ++row) {
    for (int col = 3; col <= 5; ++col) cells[9 * row + col] = {1, 9};
  }
  cells[40] = {10, 1};
  cells[42] = {1, 9};  // two columns away: untouched
  start(cells);
  blockAt(40)->TakeDamage();
  h.step(3);
  for (const auto& [stt, cell] : cells) {
    if (stt == 42) {
      EXPECT_NE(blockAt(stt), nullptr);
    } else {
      EXPECT_EQ(blockAt(stt), nullptr) << stt;
    }
  }
}

// A volume of `layer` switched on over the block at list index 40.
qv::SceneObject& volumeOver(qv::Engine& e, const Item& block, int layer) {
  qv::SceneObject& volume = e.createObject("volume");
  volume.setLayer(layer);
  volume.transform().setPosition(block.transform().position());
  volume.addComponent<qv::BoxCollider>(qv::Vec2{0.5f, 0.5f}).setTrigger(true);
  return volume;
}

// Layer 18 counts as a hit, so the block of value 1 flashes, breaks and clears its grid entry.
// Layer 17 removes its block with no flash or break effect and leaves code 1 and value 4 in the
// grids.
TEST_F(ItemTest, BeamsHitLikeBallsAndRemovalVolumesTakeBlocksSilently) {
  start({{40, {1, 1}}, {41, {1, 4}}});
  volumeOver(h.engine(), *blockAt(40), 18);
  volumeOver(h.engine(), *blockAt(41), 17);
  h.step(2);
  EXPECT_EQ(blockAt(40), nullptr);
  EXPECT_EQ((*GameControll::keysDim)[40], 0);
  EXPECT_EQ(activeCount(pools().effectTouchSquarePooler), 1);
  EXPECT_EQ(activeCount(pools().brokenPooler), 1);  // only the beam's break
  EXPECT_EQ(blockAt(41), nullptr);
  EXPECT_EQ((*GameControll::keysDim)[41], 1);
  EXPECT_EQ((*GameControll::valuesDim)[41], 4);
}

// The hit takes the value from 0 to -1, so the break has to trigger on zero or below, not on
// exactly zero.
TEST_F(ItemTest, ABlockPlacedAtZeroBreaksOnItsFirstHit) {
  start({{40, {1, 0}}});
  Item& block = *blockAt(40);
  block.TakeDamage();
  EXPECT_FALSE(block.object().activeInHierarchy());
  EXPECT_EQ(block.value, -1);
}

}  // namespace
