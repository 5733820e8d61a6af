#include "support/EngineHarness.h"

#include "level/Progress.h"
#include "platform/core/ResetRegistry.h"

#include <stdexcept>
#include <string>

namespace qv::test {

EngineHarness::EngineHarness(std::uint64_t seed) : seed_(seed) {
  std::filesystem::create_directories(assets_.path() / "levels");
  ResetRegistry::resetAll();
  engine_ = std::make_unique<Engine>(config());
}

EngineHarness::~EngineHarness() {
  engine_.reset();
  ResetRegistry::resetAll();
}

EngineConfig EngineHarness::config() const {
  EngineConfig config;
  config.dataDir = data_.path();
  config.risingPrefKeys = Progress::isProgressKey;
  config.assetsDir = assets_.path();
  config.seed = seed_;
  config.lockstep = true;
  return config;
}

void EngineHarness::step(int count) {
  for (int i = 0; i < count; ++i) engine_->frame(kFrame);
}

bool EngineHarness::stepUntil(const std::function<bool()>& done, int maxFrames) {
  // Tested before each frame, so a condition that already holds runs none.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine_->frame(kFrame);
  }
  return done();
}

void EngineHarness::loadScene(int index, SceneBuilder builder) {
  engine_->registerScene(index, std::move(builder));
  engine_->loadScene(index);
  step();
}

SceneObject& EngineHarness::object(std::string_view name) {
  SceneObject* found = engine_->findIncludingInactive(name);
  if (!found) throw std::runtime_error("no object named " + std::string(name));
  return *found;
}

void EngineHarness::quit() {
  engine_.reset();
  ResetRegistry::resetAll();
}

void EngineHarness::restart() {
  // Assigning directly would construct the new engine while the old one still lived.
  engine_.reset();
  ResetRegistry::resetAll();
  engine_ = std::make_unique<Engine>(config());
}

}  // namespace qv::test
