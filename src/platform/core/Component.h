#pragma once
// Base class of behaviour attached to a scene object. Override only the hooks you use.

#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>

namespace qv {

class Collider;
class Engine;
class SceneObject;
class Transform;
struct Contact;

/// The kinds of component looked up every frame: SceneObject finds these by their kind, not by dynamic_cast.
enum class ComponentKind : std::uint8_t { other, uiBehaviour, rectTransform, canvas, renderer };

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  ComponentKind kind() const { return kind_; }
  Transform& transform() const;
  Engine& engine() const;

  /// The component's own switch; a disabled component gets no update or step hooks.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a timed routine owned by this component; its first step runs before this returns.
  RoutineId startRoutine(Routine routine);
  /// Stops one routine of this component.
  void stopRoutine(RoutineId id);
  /// Stops every routine of this component; a running one finishes its current step first.
  void stopAllRoutines();
  /// Calls `call` once after `delay` seconds of game time.
  void invoke(float delay, std::function<void()> call);
  /// Calls `call` after `delay`, then every `interval` seconds of game time.
  void invokeRepeating(float delay, float interval, std::function<void()> call);
  /// Cancels this component's pending delayed calls.
  void cancelInvokes();

  // Lifecycle hooks, in the order the engine calls them.
  /// Once, when the object is first active after its template or scene has been built.
  virtual void onCreated() {}
  /// Each time the component becomes active and enabled.
  virtual void onEnabled() {}
  /// Each time it stops being active and enabled.
  virtual void onDisabled() {}
  /// Once, before its first update or physics step, after all objects of its scene exist.
  virtual void onSceneStart() {}
  /// Every frame while active and enabled.
  virtual void onUpdate() {}
  /// Every frame while active and enabled, after the updates, the delayed calls and the frame routines: what
  /// follows things those moved sees where they stand when the frame is drawn.
  virtual void onLateUpdate() {}
  /// Every physics step while active and enabled, before the world steps.
  virtual void onPhysicsStep() {}
  /// A solid contact of one of this object's colliders began during the last step.
  virtual void onContactBegin(const Contact&) {}
  /// A collider started overlapping a trigger: this object's trigger, or this object entering one.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  /// The application is quitting.
  virtual void onApplicationQuit() {}
  /// The object or component is going away.
  virtual void onDestroyed() {}

 protected:
  explicit Component(ComponentKind kind) : kind_(kind) {}

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* object_ = nullptr;
  ComponentKind kind_ = ComponentKind::other;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // onEnabled ran and onDisabled has not
};

}  // namespace qv
