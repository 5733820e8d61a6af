#pragma once
// A game scene for the aiming, volley and turn tests: fixture levels, a finger on the board's touch area at
// exact world points, the slider, and looks at the balls in play.

#include "platform/core/SceneObject.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

class PlayFixture : public ::testing::Test {
 protected:
  using Cells = std::map<int, std::pair<int, int>>;

  /// Plays level 1 made of `cells` (list index → code, value) with `balls` balls.
  void start(const Cells& cells, int count = 81, int balls = 3) {
    h.writeBallCounts(std::to_string(balls));
    h.writeLevel(1, levelText(cells, count));
    h.startGame(1);
    h.step();  // the pieces' colliders join the world
  }

  GameControll& game() { return h.game(); }

  // The finger, straight on the touch area's handlers, so a world point is exactly what they read.
  void press(Vec2 world) { area().pointerDown(pointer(world)); }
  void drag(Vec2 world) { area().drag(pointer(world)); }
  void release(Vec2 world) { area().pointerUp(pointer(world), true); }
  void leave() { area().pointerExit(pointer({0, 0})); }
  /// A press, a drag and a release at `world`.
  void shoot(Vec2 world) {
    press(world);
    drag(world);
    release(world);
  }

  PointerArea& area() { return *game().touchArea; }
  Slider& slider() { return *game().slider; }
  /// Finger `id` at the middle of the slider; the first finger down is the primary one.
  UiPointer sliderFinger(int id) {
    UiPointer p = pointer({0, 0}, id);
    p.screen = slider().rectTransform()->screenRect().center();
    return p;
  }

  /// The balls in play.
  std::vector<SceneObject*> balls() {
    std::vector<SceneObject*> out;
    for (SceneObject* ball : ObjectPoolerManager::Instance->ballPooler->PooledObjects) {
      if (ball->activeInHierarchy()) out.push_back(ball);
    }
    return out;
  }

  GameHarness h;

 private:
  static UiPointer pointer(Vec2 world, int id = 1) {
    UiPointer p;
    p.pointerId = id;
    p.primary = id == 1;
    p.world = world;
    return p;
  }
};

}  // namespace qv::test
