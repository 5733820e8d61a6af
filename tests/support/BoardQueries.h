#pragma once
// Looks at the running game's board and plays a shot, for tests of whole turns.

#include "pieces/Item.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerArea.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::test {

/// One block on the board: its number and where it stands.
struct PlacedBlock {
  int value = 0;
  Vec2 at;
};

/// Every active block by list index; a second block on one index fails the test.
inline std::map<int, PlacedBlock> blocksByIndex() {
  std::map<int, PlacedBlock> out;
  for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
    for (SceneObject* piece : pool->children()) {
      const Item* item = piece->getComponent<Item>();
      if (!item || !piece->activeInHierarchy()) continue;
      const bool fresh = out.emplace(item->stt, PlacedBlock{item->value, piece->transform().position().xy()}).second;
      EXPECT_TRUE(fresh) << "two blocks on list index " << item->stt;
    }
  }
  return out;
}

/// A press, a drag and a release of the primary finger at `world`, straight on the board's touch area.
inline void shootAt(GameControll& game, Vec2 world) {
  UiPointer finger;
  finger.pointerId = 1;
  finger.primary = true;
  finger.world = world;
  game.touchArea->pointerDown(finger);
  game.touchArea->drag(finger);
  game.touchArea->pointerUp(finger, true);
}

/// Balls in play.
inline int ballsInPlay() {
  int count = 0;
  for (const SceneObject* ball : ObjectPoolerManager::Instance->ballPooler->PooledObjects)
    count += ball->activeInHierarchy();
  return count;
}

}  // namespace qv::test
