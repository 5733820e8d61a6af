#pragma once
// A headless game run for tests: the engine systems the application uses (no window, silent sound),
// the game installed, fixture levels written into the temp assets dir, and the game scene started.

#include "support/EngineHarness.h"

#include <chrono>
#include <string>
#include <utility>

class GameControll;
struct GameLaunch;

namespace qv {
class RecordingAnalyticsLog;
}

namespace qv::test {

/// Which analytics provider a test run uses.
enum class AnalyticsProvider {
  recording,  ///< events kept in memory, read with `analytics()`
  desktop,    ///< the application's: analytics.jsonl in the data dir and the settings' endpoint
};

class GameHarness : public EngineHarness {
 public:
  /// A run whose settings file holds `settingsJson` (a JSON object; empty: no settings).
  explicit GameHarness(std::uint64_t seed = 1, std::string settingsJson = "",
                       AnalyticsProvider analytics = AnalyticsProvider::recording);

  /// Writes levels/mapdata<level>.txt.
  void writeLevel(int level, const std::string& text);
  /// Writes levels/ball_starting.txt.
  void writeBallCounts(const std::string& text);
  /// Copies the shipped levels into the temp assets dir.
  void useShippedLevels();
  /// Installs the game with `level` chosen (0: as the game decides) and runs until the game scene has started.
  void startGame(int level = 0);
  /// Installs the game as `launch` asks (an endless run, the bot) and runs until the game scene has started.
  void startGame(const GameLaunch& launch);
  /// The level controller of the running game scene.
  GameControll& game();
  /// Starts a new engine with the same systems on the same folders, as a restarted application would;
  /// the game is installed again by the next startGame.
  void restart();
  /// The settings file of the next restart.
  void setSettings(std::string settingsJson) { settingsJson_ = std::move(settingsJson); }
  /// The events of this run (since the last restart), when it records them; else a failure.
  RecordingAnalyticsLog& analytics();
  /// Moves the time of day that services see; it starts at a fixed moment and only moves when told.
  void advanceWallClock(std::chrono::system_clock::duration by) { wallClock_ += by; }

 private:
  void addSystems();

  std::string settingsJson_;
  AnalyticsProvider analyticsProvider_;
  std::chrono::system_clock::time_point wallClock_{std::chrono::hours(500000)};
};

}  // namespace qv::test
