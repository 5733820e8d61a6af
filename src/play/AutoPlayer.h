#pragma once
// A bot for --autoplay: whenever a turn is open it picks an aim and presses, drags and releases on the
// board's touch area, as a finger would, through the screen UI. A volley that drags on is recalled with
// the recall button. It stops playing while a panel is open (the level has ended).

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/ui/Input.h"

#include <vector>

namespace qv {
class Collider;
class Engine;
class PhysicsWorld;
class UiSystem;
}  // namespace qv
class GameControll;

class AutoPlayer : public qv::EngineSystem {
 public:
  /// The pointer id of the bot's finger.
  static constexpr int kPointerId = 77;
  /// Game seconds a volley may run before the bot recalls the balls.
  static constexpr double kRecallAfter = 20;

  /// Adds the `autoplayShots` field (volleys fired by the bot) to the engine's state line.
  explicit AutoPlayer(qv::Engine& engine);

  /// Volleys the bot has fired.
  int shots() const { return shots_; }

  /// Takes the next step of an aim, or recalls a long volley.
  void onInput(qv::Engine& engine) override;

 private:
  enum class Step { waiting, pressed, dragged };

  /// The direction whose traced path along the walls and blocks promises the most damage, low blocks first.
  bool chooseAim(qv::PhysicsWorld& physics, const GameControll& game);
  double pathScore(qv::PhysicsWorld& physics, qv::Vec2 from, qv::Vec2 direction);
  bool blocksOnBoard(qv::PhysicsWorld& physics);
  void touch(qv::UiSystem& ui, qv::PointerPhase phase, qv::Vec2 world);
  void recallLongVolley(qv::Engine& engine, const GameControll& game);

  Step step_ = Step::waiting;
  qv::Vec2 press_;    // where the finger goes down
  qv::Vec2 release_;  // where it drags to and lifts
  int shots_ = 0;
  int openFrames_ = 0;       // frames the turn has been open and idle
  double volleyStart_ = -1;  // game time of the last release; -1 once recalled or over
  std::vector<qv::Collider*> found_;
};
