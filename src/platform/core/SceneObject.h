#pragma once
// A scene object: a named node of the scene tree that carries components.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv {

class Engine;

/// A type that is its own kind base (see ComponentKind): found without dynamic_cast.
template <class T>
concept FoundByKind = requires {
  T::kKind;
}
&&std::is_same_v<typename T::KindBase, T>;

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// Physics layer 0..31; the colliders of this object take it.
  int layer() const { return layer_; }
  void setLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Its own flag and every ancestor's.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; hooks of the objects whose state changes run at once.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parents the object (nullptr: a root); keeps the world position unless told otherwise.
  void setParent(SceneObject* parent, bool keepWorldPosition = true);
  /// The direct child of that name, or nullptr.
  SceneObject* findChild(std::string_view name) const;

  /// Creates a component of type T on this object.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    attach(std::move(owned));
    return component;
  }
  /// The first component of type T on this object, or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (T* typed = as<T>(c.get())) return typed;
    }
    return nullptr;
  }
  /// `component` as a T, or nullptr when it is not one.
  template <class T>
  static T* as(Component* component) {
    if constexpr (FoundByKind<T>) {
      return component->kind() == T::kKind ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  /// The first component of type T on this object or below it, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const SceneObject* child : children_) {
      if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  /// Appends every component of type T on this object and below it.
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (T* typed = as<T>(c.get())) out.push_back(typed);
    }
    for (const SceneObject* child : children_) child->getComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Engine& engine() const { return engine_; }
  /// Whether Engine::destroy was called on it or an ancestor (it goes at the end of the frame).
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> component);
  void collectHierarchyChanges(bool parentActive, std::vector<SceneObject*>& changed);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a scene
  bool awakened_ = false;           // created hooks have run
  bool constructed_ = false;        // its template or scene builder has returned
  bool destroyed_ = false;
  bool survivesSceneLoads_ = false;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace qv
