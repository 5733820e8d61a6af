#pragma once
// The runtime of one application run: scene objects, scenes, the frame loop, time, routines,
// delayed calls, random numbers, the preferences store, text assets and the registered subsystems.
//
// Frame order:
//  1. input;  2. physics steps for the scaled time accumulated (step hooks, step routines, world step,
//  contacts and triggers);  3. update hooks, due delayed calls, frame routines, late update hooks;  4. drawing;
//  5. deferred destroys, scene load, preferences commit.

#include "platform/core/DelayedCalls.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Component;
class Engine;
class EngineSystem;
class InstanceLock;
class Preferences;
class SceneObject;
class StateDump;
class TextAssets;

/// Builds an object tree and returns its root. Copying a template calls it.
using Template = std::function<SceneObject&(Engine&)>;
/// Builds the objects of a scene.
using SceneBuilder = std::function<void(Engine&)>;

/// An asynchronous scene load; `isDone` turns true once the new scene has been built.
class SceneLoad {
 public:
  bool isDone() const { return done_; }

 private:
  friend class Engine;
  bool done_ = false;
};

struct EngineConfig {
  std::filesystem::path dataDir;    ///< where the preferences store lives
  std::filesystem::path assetsDir;  ///< the folder of text assets
  std::uint64_t seed = 0;           ///< seed of the random source
  float fixedStep = 1.0f / 60.0f;   ///< physics step in game seconds
  int maxStepsPerFrame = 8;         ///< a slow frame drops steps beyond this instead of spiralling
  /// Work handed to other threads is waited for at the frame that takes it, so a run lands the same under
  /// any load (headless runs and tests).
  bool lockstep = false;
  /// Preference keys whose integer only ever rises in the store (the game's progress).
  std::function<bool(std::string_view key)> risingPrefKeys = {};
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Objects
  /// Creates an active object; under a template or scene builder its hooks wait until that returns.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Copies a template: builds the tree, then runs the created and enabled hooks of its active objects.
  SceneObject& instantiate(const Template& objectTemplate, SceneObject* parent = nullptr);
  /// Marks an object and its children to be destroyed at the end of the frame.
  void destroy(SceneObject& object);
  /// Moves a root object to the persistent set that survives scene loads (re-parented to the root).
  void keepAcrossScenes(SceneObject& object);
  /// The first active object with that name, or nullptr. Objects being destroyed count until the frame ends.
  SceneObject* find(std::string_view name) const;
  /// Any object with that name, active or not, or nullptr.
  SceneObject* findIncludingInactive(std::string_view name) const;
  /// Appends the active objects with that tag.
  void findWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  /// Every live object, in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

  // Scenes
  void registerScene(int index, SceneBuilder builder);
  /// Loads a scene at the end of this frame.
  void loadScene(int index);
  /// Loads a scene at the end of this frame and reports through the handle.
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  /// Index of the scene built last; -1 before the first.
  int activeScene() const { return activeScene_; }

  // Frame
  /// Runs one whole frame that lasted `unscaledSeconds`.
  void frame(float unscaledSeconds);
  /// Calls every quit hook once; later calls do nothing.
  void quit();
  /// Asks the main loop to end after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Subsystems
  /// Adds a subsystem; the engine owns it and calls it in registration order.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    systemLookups_.clear();
    return ref;
  }
  /// The subsystem of type T, or nullptr. Looked up once per type, so asking every frame costs no search.
  template <class T>
  T* system() const {
    const std::size_t slot = systemSlot<T>();
    if (slot < systemLookups_.size() && systemLookups_[slot].done) return static_cast<T*>(systemLookups_[slot].found);
    T* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<T*>(s.get()))) break;
    }
    if (slot >= systemLookups_.size()) systemLookups_.resize(slot + 1);
    systemLookups_[slot] = SystemLookup{true, found};
    return found;
  }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }
  Random& random() { return random_; }
  Preferences& prefs() { return *prefs_; }
  const TextAssets& assets() const { return *assets_; }
  StateDump& state() { return *state_; }
  const EngineConfig& config() const { return config_; }

  // Called by SceneObject and Component.
  void onHierarchyChanged(SceneObject& root);
  void onComponentAdded(Component& component);
  void onComponentEnabledChanged(Component& component);

 private:
  void awaken(SceneObject& object);
  void enableComponent(Component& component);
  void disableComponent(Component& component);
  void flushStarts();
  void runPhysicsSteps();
  void runUpdates();
  void endFrame();
  void destroyPending();
  void destroyNow(SceneObject& object);
  void buildScene(int index);
  void finishConstruction();

  EngineConfig config_;
  Time time_;
  RoutineScheduler routines_{time_};
  DelayedCalls delayedCalls_{time_};
  Random random_;
  std::unique_ptr<InstanceLock> instanceLock_;  // before the store, which opens read-only without it
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<TextAssets> assets_;
  std::unique_ptr<StateDump> state_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  struct SystemLookup {
    bool done = false;
    void* found = nullptr;  // the T* found, or nullptr
  };
  // By a number given to each system type on its first lookup in the process.
  mutable std::vector<SystemLookup> systemLookups_;
  static std::size_t nextSystemSlot();
  template <class T>
  static std::size_t systemSlot() {
    static const std::size_t slot = nextSystemSlot();
    return slot;
  }

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // every live component, creation order
  std::vector<Component*> startQueue_;
  std::vector<SceneObject*> constructing_;  // built under a template or scene builder, hooks pending
  std::vector<Component*> startScratch_;
  std::deque<std::vector<SceneObject*>> changedScratch_;  // one list per nesting level of hierarchy changes
  std::size_t hierarchyDepth_ = 0;
  int constructionDepth_ = 0;
  bool destroyPendingFlag_ = false;

  std::map<int, SceneBuilder> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

  double physicsAccumulator_ = 0;
  bool quitRequested_ = false;
  bool quitDone_ = false;
};

}  // namespace qv
