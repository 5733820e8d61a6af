#pragma once
// A headless application run for tests: temp data and assets dirs, fixed 1/60 s frames in lockstep,
// class-wide fields reset, and helpers to step frames and reach objects.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>
#include <string_view>

namespace qv::test {

class EngineHarness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// A fresh run with `seed`; class-wide game fields are reset first.
  explicit EngineHarness(std::uint64_t seed = 1);
  ~EngineHarness();

  Engine& engine() { return *engine_; }
  const TempDir& dataDir() const { return data_; }
  const TempDir& assetsDir() const { return assets_; }

  /// Runs `count` frames of 1/60 s.
  void step(int count = 1);
  /// Runs frames until `done()` holds, at most `maxFrames`; returns whether it held.
  bool stepUntil(const std::function<bool()>& done, int maxFrames = 6000);
  /// Registers `builder` as scene `index`, loads it and runs the frame that builds it.
  void loadScene(int index, SceneBuilder builder);
  /// The object of that name, active or not; fails the test when missing.
  SceneObject& object(std::string_view name);
  /// The component of type T on the object of that name.
  template <class T>
  T& component(std::string_view name) {
    T* found = object(name).getComponent<T>();
    if (!found) throw std::runtime_error("missing component on " + std::string(name));
    return *found;
  }
  /// Starts a new engine on the same folders, as a restarted application would.
  void restart();
  /// Ends the run as a quit does; nothing runs until the next restart().
  void quit();

 private:
  EngineConfig config() const;

  std::uint64_t seed_;
  TempDir data_;
  TempDir assets_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace qv::test
