#pragma once
// A headless game run for tests: the engine systems the application uses (no window, silent sound),
// the game installed, fixture levels written into the temp assets dir, and the game scene started.

#include "support/EngineHarness.h"

#include <string>
#include <utility>

class GameControll;

namespace qv::test {

class GameHarness : public EngineHarness {
 public:
  /// A run whose settings file holds `settingsJson` (a JSON object; empty: no settings).
  explicit GameHarness(std::uint64_t seed = 1, std::string settingsJson = "");

  /// Writes levels/mapdata<level>.txt.
  void writeLevel(int level, const std::string& text);
  /// Writes levels/ball_starting.txt.
  void writeBallCounts(const std::string& text);
  /// Copies the shipped levels into the temp assets dir.
  void useShippedLevels();
  /// Installs the game with `level` chosen (0: as the game decides) and runs until the game scene has started.
  void startGame(int level = 0);
  /// The level controller of the running game scene.
  GameControll& game();
  /// Starts a new engine with the same systems on the same folders, as a restarted application would;
  /// the game is installed again by the next startGame.
  void restart();
  /// The settings file of the next restart.
  void setSettings(std::string settingsJson) { settingsJson_ = std::move(settingsJson); }

 private:
  void addSystems();

  std::string settingsJson_;
};

}  // namespace qv::test
