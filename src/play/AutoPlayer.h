#pragma once
// A bot for --autoplay: whenever a turn is open it picks an aim and presses, drags and releases on the
// board's touch area, as a finger would, through the screen UI, and only where the touch area is the
// topmost thing under the finger. It closes the panels a player waves away (a new piece's card, the
// rating prompt, the promotion, the sign-in) with their own buttons, and stops while any other panel is
// open (the level has ended, or the game is paused). A volley that drags on is recalled with a tap on the recall
// button.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/ui/Input.h"
#include "play/BotSkill.h"

#include <vector>

namespace qv {
class Collider;
class Engine;
class PhysicsWorld;
class SceneObject;
class UiSystem;
}  // namespace qv
class GameControll;

class AutoPlayer : public qv::EngineSystem {
 public:
  /// The pointer id of the bot's finger.
  static constexpr int kPointerId = 77;
  /// Game seconds a volley may run before the bot recalls the balls.
  static constexpr double kRecallAfter = 20;

  /// Adds the `autoplayShots` field (volleys fired by the bot) to the engine's state line. The bot's own
  /// random source (aim error, reaction time, ties) is seeded from the engine's seed.
  explicit AutoPlayer(qv::Engine& engine, BotSkill skill = BotSkill::strong());

  /// Volleys the bot has fired.
  int shots() const { return shots_; }

  /// Takes the next step of an aim or of closing a panel, or recalls a long volley.
  void onInput(qv::Engine& engine) override;

 private:
  enum class Step { waiting, pressed, dragged };
  struct Aim {
    qv::Vec2 press;
    qv::Vec2 release;
  };

  /// The direction whose traced path along the walls and blocks promises the most, low blocks first.
  bool chooseAim(qv::PhysicsWorld& physics, qv::UiSystem& ui, const GameControll& game);
  double pathScore(qv::PhysicsWorld& physics, const GameControll& game, qv::Vec2 direction);
  /// Where a finger presses and lifts to aim along `direction`, both on the touch area; false if nowhere.
  bool fingerFor(qv::UiSystem& ui, const GameControll& game, qv::Vec2 direction, Aim& aim) const;
  bool onTouchArea(qv::UiSystem& ui, const GameControll& game, qv::Vec2 world) const;
  bool blocksOnBoard(qv::PhysicsWorld& physics);
  /// Taps the close button of a panel a player waves away; true while such a panel is open.
  bool closeDismissablePanel(qv::Engine& engine, qv::UiSystem& ui);
  void touch(qv::UiSystem& ui, qv::PointerPhase phase, qv::Vec2 screen);
  void recallLongVolley(qv::Engine& engine, qv::UiSystem& ui, const GameControll& game);
  /// A press and release on `button` where a finger reaches it; false when nothing of it can be reached.
  bool tap(qv::UiSystem& ui, qv::SceneObject& button);
  void liftFinger(qv::UiSystem& ui);
  /// Whether the bot has looked long enough; draws the next wait when it has.
  bool reacted();

  qv::UiSystem* ui_;  // the engine's, found once when made
  qv::PhysicsWorld* physics_;
  BotSkill skill_;
  qv::Random random_;
  Step step_ = Step::waiting;
  Aim aim_;
  int shots_ = 0;
  int idleFrames_ = 0;       // frames the bot has looked at the open turn or the panel
  int reaction_ = 0;         // frames it looks before the next action
  double volleyStart_ = -1;  // game time of the last release; -1 once recalled or over
  std::vector<qv::Collider*> found_;
};
