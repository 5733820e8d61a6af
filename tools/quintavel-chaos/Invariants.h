#pragma once
// The promises random play must never break, checked after every frame of one life of the game and once
// more after its quit handlers ran. Each check returns the broken promise in words, or nothing.

#include "Carry.h"

#include "platform/core/Math.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace qv {
class Engine;
class Preferences;
class SceneObject;
}  // namespace qv
class BackDeviceGame;
class GameControll;

namespace chaos {

class Invariants {
 public:
  /// Holds this life to what the earlier lives of the run handed on.
  explicit Invariants(Carry carry) : carry_(std::move(carry)) {}

  /// After a frame: the first broken invariant, or nothing.
  std::optional<std::string> afterFrame(qv::Engine& engine);
  /// After the quit handlers ran and the store committed.
  std::optional<std::string> afterQuit(qv::Engine& engine);
  /// What the next life is held to; up to date after each check.
  const Carry& carry() const { return carry_; }

 private:
  std::optional<std::string> checkProgress(qv::Engine& engine);
  std::optional<std::string> checkBoard(GameControll& game);
  std::optional<std::string> checkBalls(GameControll& game);
  std::optional<std::string> checkBoundary(qv::Engine& engine, GameControll& game);
  /// At an endless run's turn boundaries its saved run describes the board shown.
  std::optional<std::string> checkSavedRun(const qv::Preferences& prefs, GameControll& game, bool runStarted);
  std::optional<std::string> checkPanels(qv::Engine& engine, const GameControll* game);
  void trackClearing(const GameControll* game);

  Carry carry_;
  bool restartChecked_ = false;  // the first level start of this life was held to the saved board
  std::optional<qv::Vec2> lastContainer_;
  std::map<const qv::SceneObject*, qv::Vec2> placedAt_;  // each shown piece's place on the container
  bool lastEndTurn_ = true;
  bool lastBallEnd_ = true;
  std::optional<std::string> lastSavedLines_;  // the saved game's keys as the store held them after the last frame
  std::uint32_t lastAttempt_ = 0;
  int attemptLevel_ = -1;
  bool attemptHadBlocks_ = false;
  int levels_ = -1;        // the shipped levels, once counted
  std::set<int> cleared_;  // levels this life saw played to an empty board
};

}  // namespace chaos
