#include "platform/core/SceneObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace qv {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_.onHierarchyChanged(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* up = parent; up; up = up->parent_) {
    if (up == this) return;  // would make a cycle
  }
  const Vec3 world = transform_.position();
  const float worldRotation = transform_.rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.worldMoved();
  if (keepWorldPosition) {
    transform_.setPosition(world);
    transform_.setRotation(worldRotation);
  }
  engine_.onHierarchyChanged(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner must be set before the engine hears of the component.
  ref.object_ = this;
  components_.push_back(std::move(component));
  engine_.onComponentAdded(ref);
}

// Parents land in the list before their children.
void SceneObject::collectHierarchyChanges(bool parentActive, std::vector<SceneObject*>& changed) {
  const bool nowActive = activeSelf_ && parentActive;
  if (nowActive != activeInHierarchy_) {
    activeInHierarchy_ = nowActive;
    changed.push_back(this);
  }
  for (SceneObject* child : children_) child->collectHierarchyChanges(nowActive, changed);
}

}  // namespace qv
