#include "play/Board.h"

#include "game/CellCode.h"
#include "game/Layers.h"
#include "game/Layout.h"
#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "pieces/ItemPlusBall.h"
#include "pieces/ItemXoay.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "play/GameControll.h"
#include "play/LevelState.h"
#include "pools/ObjectPoolerManager.h"

#include <algorithm>
#include <limits>

namespace {

using layout::kWindowCells;
// The most balls a level's pool holds up front; a level with more grows it as it goes.
constexpr int kMostBallsReserved = 512;

// The pool a cell code takes its piece from; nullptr for codes that place nothing.
ObjectPooler* poolFor(std::int32_t code) {
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return nullptr;
  switch (code) {
    case cellcode::kSquare:
    case cellcode::kDoubled: return pools->squarePooler;
    case cellcode::kTriangleBottomLeft: return pools->triangleBottomLeftPooler;
    case cellcode::kTriangleBottomRight: return pools->triagleBottomRightPooler;
    case cellcode::kTriangleTopRight: return pools->triagleTopRightPooler;
    case cellcode::kTriangleTopLeft: return pools->triagleTopLeftPooler;
    case cellcode::kRowBomb: return pools->squareHorizontalBomPooler;
    case cellcode::kColumnBomb: return pools->squareVerticalBomPooler;
    case cellcode::kCrossBomb: return pools->squareCrossBomPooler;
    case cellcode::kAreaBomb: return pools->squareSquareBomPooler;
    case cellcode::kRowLaser: return pools->laserHorizontalPooler;
    case cellcode::kColumnLaser: return pools->laserVerticalPooler;
    case cellcode::kCrossLaser: return pools->laserCrossPooler;
    case cellcode::kExtraBall: return pools->plusBallPooler;
    case cellcode::kRotator: return pools->xoayPooler;
    default: return nullptr;
  }
}

// Sizes the pools for the level in `keys` before play, so that no volley grows one (a new object costs a
// frame its budget): a piece and a hit flash for each cell of the kind the window can show at once, a break
// effect for each block, a ball for each ball the level starts with or can collect.
void reservePools(const std::vector<std::int32_t>& keys, std::int32_t balls) {
  ObjectPoolerManager* pools = ObjectPoolerManager::Instance;
  if (!pools) return;
  std::vector<std::pair<ObjectPooler*, int>> wanted;
  const auto want = [&wanted](ObjectPooler* pool) {
    if (!pool) return;
    const auto at = std::find_if(wanted.begin(), wanted.end(), [pool](const auto& w) { return w.first == pool; });
    if (at == wanted.end()) {
      wanted.emplace_back(pool, 1);
    } else {
      ++at->second;
    }
  };
  std::int64_t ballsWanted = balls;
  for (const std::int32_t code : keys) {
    ObjectPooler* pool = poolFor(code);
    if (!pool) continue;
    want(pool);
    ballsWanted += code == cellcode::kExtraBall;
    const Item* block = pool->PooledObjects.empty() ? nullptr : pool->PooledObjects.front()->getComponent<Item>();
    if (block) {
      want(block->flashPooler());
      want(pools->brokenPooler);
    }
  }
  for (const auto& [pool, count] : wanted) pool->reserve(std::min(count, kWindowCells));
  pools->ballPooler->reserve(static_cast<int>(std::min<std::int64_t>(ballsWanted, kMostBallsReserved)));
}

}  // namespace

void Board::placeSlots() {
  posSpawnItem.clear();
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Single precision, in this order, so slot positions match the board's own arithmetic.
      const float x = game_.Xstart + (game_.Xspace + 1.0f) * static_cast<float>(-c);
      const float y = game_.Ystart + (game_.Yspace + 1.0f) * static_cast<float>(r);
      posSpawnItem.push_back({x, y});
    }
  }
}

void Board::fillWindow() {
  reservePools(*level_.keys, GameControll::totalBall);
  const int n = std::min<int>(static_cast<int>(level_.keys->size()), kWindowCells);
  loaded = n;
  for (int i = 0; i < n; ++i) placeCell(i, i);
}

int Board::bringInTopRow() {
  // Only a row that belongs in the top window row comes in; rows a continue lifted out are still on the board.
  if (!topRowFree(loaded, slAdvance)) return 0;
  const int count = std::clamp(static_cast<int>(level_.keys->size()) - loaded, 0, layout::kColumns);
  for (int k = 0; k < count; ++k) placeCell(loaded + k, kWindowCells - layout::kColumns + k);
  loaded += count;
  return count;
}

bool Board::topRowFree(std::int32_t loaded, std::int32_t slAdvance) {
  return loaded < layout::kColumns * (slAdvance + layout::kWindowRows);
}

bool Board::cleared() {
  hits.clear();
  if (auto* physics = game_.engine().system<qv::PhysicsWorld>(); physics && game_.boxCheckAll) {
    const qv::Vec3 centre = game_.transform().position();
    physics->boxcast({centre.x, centre.y}, game_.boxCheckAll->size(), 0, {0, 0}, 0, layers::maskOf(layers::kBlock),
                     hits);
  }
  if (!hits.empty()) return false;
  level_.lookForBlocks();
  return !level_.checkKey;
}

void Board::placeCell(int listIndex, int slot) {
  const std::int32_t code = (*level_.keys)[static_cast<std::size_t>(listIndex)];
  ObjectPooler* pool = poolFor(code);
  if (!pool) return;
  qv::SceneObject* piece = pool->GetPooledObject();
  const qv::Vec2 at = posSpawnItem[static_cast<std::size_t>(slot)];
  piece->transform().setPosition({at.x, at.y, 0});
  if (Item* item = piece->getComponent<Item>()) {
    const auto index = static_cast<std::size_t>(listIndex);
    const std::vector<std::int32_t>& values = *level_.values;
    const std::int64_t value = index < values.size() ? values[index] : 0;
    item->value = static_cast<std::int32_t>(std::clamp<std::int64_t>(code == cellcode::kDoubled ? value * 2 : value,
                                                                     std::numeric_limits<std::int32_t>::min(),
                                                                     std::numeric_limits<std::int32_t>::max()));
    item->stt = listIndex;
  } else if (auto* laser = piece->getComponent<ItemLaser>()) {
    laser->stt = listIndex;
  } else if (auto* plusBall = piece->getComponent<ItemPlusBall>()) {
    plusBall->stt = listIndex;
  } else if (auto* xoay = piece->getComponent<ItemXoay>()) {
    xoay->stt = listIndex;
  }
  piece->setActive(true);
}
