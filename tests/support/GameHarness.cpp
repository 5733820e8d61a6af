#include "support/GameHarness.h"

#include "app/EngineSystems.h"
#include "app/SourcePaths.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "play/GameControll.h"
#include "scenes/Game.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace qv::test {

GameHarness::GameHarness(std::uint64_t seed, std::string settingsJson, AnalyticsProvider analytics)
    : EngineHarness(seed), settingsJson_(std::move(settingsJson)), analyticsProvider_(analytics) {
  // The base constructor has already built the engine that this call needs.
  addSystems();
}

void GameHarness::addSystems() {
  SystemsSetup setup;
  if (!settingsJson_.empty()) setup.settings = Settings::parse(settingsJson_, "test settings");
  setup.audio = std::make_unique<HeadlessAudioDevice>(engine().time());
  if (analyticsProvider_ == AnalyticsProvider::recording) setup.analytics = std::make_unique<RecordingAnalyticsLog>();
  // Reads the member at each call, so advanceWallClock also reaches services that are already
  // running.
  setup.clock = [this] { return wallClock_; };
  addEngineSystems(engine(), std::move(setup));
}

void GameHarness::restart() {
  // Hides the base method rather than overriding it: a call through an EngineHarness reference
  // would leave the new engine without these systems.
  EngineHarness::restart();
  addSystems();
}

void GameHarness::writeLevel(int level, const std::string& text) {
  assetsDir().write("levels/mapdata" + std::to_string(level) + ".txt", text);
}

void GameHarness::writeBallCounts(const std::string& text) { assetsDir().write("levels/ball_starting.txt", text); }

void GameHarness::useShippedLevels() {
  // Fixtures with a shipped file's name are overwritten; others stay.
  std::filesystem::copy(std::filesystem::path(QUINTAVEL_SOURCE_ASSETS) / "levels", assetsDir().path() / "levels",
                        std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}

void GameHarness::startGame(int level) {
  GameLaunch launch;
  launch.level = level;
  startGame(launch);
}

void GameHarness::startGame(const GameLaunch& launch) {
  installGame(engine(), launch);
  engine().loadScene(1);
  step(2);  // the scene is built at the end of the first frame and starts in the second
}

RecordingAnalyticsLog& GameHarness::analytics() {
  auto* recording = engine().system<RecordingAnalyticsLog>();
  if (!recording) throw std::runtime_error("this run does not record analytics");
  return *recording;
}

GameControll& GameHarness::game() {
  if (!GameControll::instane) throw std::runtime_error("no game scene is running");
  return *GameControll::instane;
}

}  // namespace qv::test
