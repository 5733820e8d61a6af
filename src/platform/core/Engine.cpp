#include "platform/core/Engine.h"

#include "platform/assets/TextAssets.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>

namespace qv {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      instanceLock_(std::make_unique<InstanceLock>(config_.dataDir)),
      prefs_(std::make_unique<Preferences>(config_.dataDir / "prefs.sqlite3",
                                           PrefsOptions{instanceLock_->heldElsewhere(), config_.risingPrefKeys})),
      assets_(std::make_unique<TextAssets>(config_.assetsDir)),
      state_(std::make_unique<StateDump>()) {
  time_.setFixedDeltaTime(config_.fixedStep);
  state_->setField("scene", [this] { return nlohmann::json(activeScene_); });
  state_->setField("frame", [this] { return nlohmann::json(time_.frameCount()); });
  state_->setField("time", [this] { return nlohmann::json(time_.time()); });
  state_->setField("timeScale", [this] { return nlohmann::json(time_.timeScale()); });
  state_->setField("prefs", [this] { return prefs_->toJson(); });
}

Engine::~Engine() {
  // Components see their objects go before the subsystems they use are torn down.
  for (auto& object : objects_) object->destroyed_ = true;
  destroyPendingFlag_ = true;
  destroyPending();
  // In order; a system going away may still look up the ones after it, never one already gone.
  for (auto& system : systems_) {
    systemLookups_.clear();
    system.reset();
  }
  systemLookups_.clear();
  systems_.clear();
}

std::size_t Engine::nextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

// ---- objects ----

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
  }
  object.activeInHierarchy_ = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (constructionDepth_ > 0) {
    constructing_.push_back(&object);
  } else {
    object.constructed_ = true;
  }
  return object;
}

// The root joins its parent before the depth drops, so an inactive parent keeps the new objects
// from waking. Only the outermost call finishes construction; a template instantiated inside
// another, or inside a scene builder, waits for it.
SceneObject& Engine::instantiate(const Template& objectTemplate, SceneObject* parent) {
  ++constructionDepth_;
  SceneObject& root = objectTemplate(*this);
  if (parent) root.setParent(parent, false);
  --constructionDepth_;
  if (constructionDepth_ == 0) finishConstruction();
  return root;
}

void Engine::finishConstruction() {
  // Hooks may build more objects; those are handled by the calls they make themselves.
  std::vector<SceneObject*> built;
  built.swap(constructing_);
  for (SceneObject* object : built) object->constructed_ = true;
  for (SceneObject* object : built) {
    if (object->activeInHierarchy_ && !object->destroyed_) awaken(*object);
  }
}

// May run again on the same object: created_ and live_ keep hooks already called from being called
// twice. If a hook switches the object off, the remaining components wait until
// onHierarchyChanged() calls this again.
void Engine::awaken(SceneObject& object) {
  object.awakened_ = true;
  // Index loop: a hook may add components to this very object.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!object.activeInHierarchy_) return;
    if (!component.created_) {
      component.created_ = true;
      component.onCreated();
    }
    if (component.enabled_ && !component.live_ && object.activeInHierarchy_) enableComponent(component);
  }
}

void Engine::enableComponent(Component& component) {
  // Set before the hook, so an onEnabled() that disables its own component reaches
  // disableComponent() and gets its onDisabled().
  component.live_ = true;
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    startQueue_.push_back(&component);
  }
  component.onEnabled();
}

void Engine::disableComponent(Component& component) {
  component.live_ = false;
  component.onDisabled();
}

void Engine::onComponentAdded(Component& component) {
  components_.push_back(&component);
  SceneObject& object = component.object();
  if (object.constructed_ && object.activeInHierarchy_ && !object.destroyed_) awaken(object);
}

void Engine::onComponentEnabledChanged(Component& component) {
  SceneObject& object = component.object();
  if (!object.constructed_ || !object.activeInHierarchy_ || object.destroyed_ || !component.created_) return;
  if (component.enabled_ && !component.live_) {
    enableComponent(component);
  } else if (!component.enabled_ && component.live_) {
    disableComponent(component);
  }
}

void Engine::onHierarchyChanged(SceneObject& root) {
  // Hooks may change the hierarchy again; each nesting level keeps its own list without reallocating.
  if (hierarchyDepth_ >= changedScratch_.size()) changedScratch_.emplace_back();
  std::vector<SceneObject*>& changed = changedScratch_[hierarchyDepth_];
  changed.clear();
  const bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
  root.collectHierarchyChanges(parentActive, changed);
  // Raised once the list is filled, so a nested call from a hook takes the next list and leaves
  // this one intact.
  ++hierarchyDepth_;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    SceneObject& object = *changed[i];
    if (!object.constructed_ || object.destroyed_) continue;
    if (object.activeInHierarchy_) {
      awaken(object);
    } else {
      for (auto& component : object.components_) {
        // Routines stop even for a disabled component, while delayed calls are left pending until
        // they are due, cancelled or their object is destroyed.
        routines_.stopAll(*component);
        if (component->live_) disableComponent(*component);
        if (object.activeInHierarchy_) break;  // a hook switched it back on
      }
    }
  }
  --hierarchyDepth_;
}

// Only marks the object and its descendants; they stay in the lists and can still be found until
// destroyPending() runs, so pointers used by running hooks stay valid.
void Engine::destroy(SceneObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  destroyPendingFlag_ = true;
  for (SceneObject* child : object.children_) destroy(*child);
}

void Engine::keepAcrossScenes(SceneObject& object) {
  // buildScene() looks only at root objects, so a survivor has to be one; its children stay with
  // it.
  object.setParent(nullptr);
  object.survivesSceneLoads_ = true;
}

SceneObject* Engine::find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

SceneObject* Engine::findIncludingInactive(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->name_ == name) return object.get();
  }
  return nullptr;
}

void Engine::findWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && object->tag_ == tag) out.push_back(object.get());
  }
}

void Engine::destroyPending() {
  if (!destroyPendingFlag_) return;
  destroyPendingFlag_ = false;
  for (auto& object : objects_) {
    if (object->destroyed_) destroyNow(*object);
  }
  // Both filters read the object through its component, so they must run before the objects are
  // freed below.
  std::erase_if(startQueue_, [](Component* c) { return c->object().destroyed_; });
  std::erase_if(components_, [](Component* c) { return c->object().destroyed_; });
  for (auto& object : objects_) {
    if (object->destroyed_ && object->parent_ && !object->parent_->destroyed_) {
      std::erase(object->parent_->children_, object.get());
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
  // Destroy hooks of the objects just removed may have marked more.
  if (destroyPendingFlag_) destroyPending();
}

void Engine::destroyNow(SceneObject& object) {
  for (auto& component : object.components_) {
    routines_.stopAll(*component);
    delayedCalls_.cancelAll(*component);
    if (component->live_) disableComponent(*component);
  }
  for (auto& component : object.components_) {
    if (component->created_) component->onDestroyed();
    // A hook may have used invoke(), which accepts calls from a destroyed object; cancel again
    // before the owner pointer goes stale.
    routines_.stopAll(*component);
    delayedCalls_.cancelAll(*component);
  }
  object.activeInHierarchy_ = false;
}

// ---- scenes ----

void Engine::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

// Only notes the index; endFrame() builds the scene. A later request in the same frame replaces
// it, and a negative index counts as none.
void Engine::loadScene(int index) { pendingScene_ = index; }

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
  pendingScene_ = index;
  auto handle = std::make_shared<SceneLoad>();
  pendingLoads_.push_back(handle);
  return handle;
}

void Engine::buildScene(int index) {
  auto found = scenes_.find(index);
  if (found == scenes_.end()) {
    log("scene ", index, " is not registered; staying in scene ", activeScene_);
    return;
  }
  for (auto& object : objects_) {
    if (!object->parent_ && !object->survivesSceneLoads_) destroy(*object);
  }
  destroyPending();
  activeScene_ = index;
  ++constructionDepth_;
  found->second(*this);
  --constructionDepth_;
  for (auto& system : systems_) system->onSceneLoaded(*this, index);
  finishConstruction();
}

// ---- frame ----

void Engine::frame(float unscaledSeconds) {
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = unscaledSeconds;
  time_.unscaledTime_ += unscaledSeconds;
  time_.deltaTime_ = time_.gameTimeHeld() ? 0.0f : unscaledSeconds * time_.timeScale_;
  time_.time_ += time_.deltaTime_;

  for (auto& system : systems_) system->onBeginFrame(*this);
  for (auto& system : systems_) system->onInput(*this);
  runPhysicsSteps();
  runUpdates();
  for (auto& system : systems_) system->onDraw(*this);
  endFrame();
}

void Engine::flushStarts() {
  // Starting one component may enable others, which join the queue; loop until it is empty, so
  // they start in this same pass.
  while (!startQueue_.empty()) {
    startScratch_.clear();
    startScratch_.swap(startQueue_);
    for (Component* component : startScratch_) {
      component->startQueued_ = false;
      // One switched off while waiting is passed over; enableComponent() queues it again when it
      // is next live.
      if (component->started_ || component->object().destroyed_ || !component->live_) continue;
      component->started_ = true;
      component->onSceneStart();
    }
  }
}

void Engine::runPhysicsSteps() {
  const double step = time_.fixedDeltaTime_;
  // What is left over carries to the next frame: with a 0.02 s step, a 0.05 s frame runs two steps
  // and keeps 0.01 s.
  physicsAccumulator_ += time_.deltaTime_;
  int steps = 0;
  // The tolerance keeps a frame of exactly one step from being counted as slightly less.
  while (physicsAccumulator_ >= step * (1 - 1e-6)) {
    if (steps == config_.maxStepsPerFrame) {
      // At the limit the backlog is dropped, or slow frames would owe more and more steps.
      physicsAccumulator_ = 0;
      break;
    }
    physicsAccumulator_ -= step;
    ++steps;
    ++time_.physicsSteps_;
    time_.inPhysicsStep_ = true;
    flushStarts();
    // Taken before the loop, so components added by a hook wait for the next step. Destroyed ones
    // leave the list only in destroyPending(), so the indexes hold.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* component = components_[i];
      if (component->live_ && component->started_) component->onPhysicsStep();
    }
    routines_.resumePhysicsStep();
    for (auto& system : systems_) system->onPhysicsStep(*this, time_.fixedDeltaTime_);
    time_.inPhysicsStep_ = false;
  }
}

void Engine::runUpdates() {
  flushStarts();
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component->live_ && component->started_) component->onUpdate();
  }
  delayedCalls_.runDue();
  routines_.resumeFrame();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component->live_ && component->started_) component->onLateUpdate();
  }
}

void Engine::endFrame() {
  destroyPending();
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Cleared before building, so a hook that asks for another scene has its request kept for the
    // next frame.
    pendingScene_ = -1;
    // A load asked for while this scene is built waits for its own scene.
    std::vector<std::shared_ptr<SceneLoad>> loads;
    loads.swap(pendingLoads_);
    buildScene(index);
    for (auto& load : loads) load->done_ = true;
  }
  prefs_->commit();
  for (auto& system : systems_) system->onEndFrame(*this);
}

void Engine::quit() {
  if (quitDone_) return;
  quitDone_ = true;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    // Disabled components are told too; only those on inactive or destroyed objects are left out.
    if (component->object().activeInHierarchy() && !component->object().destroyed_) component->onApplicationQuit();
  }
  prefs_->commit();
}

}  // namespace qv
