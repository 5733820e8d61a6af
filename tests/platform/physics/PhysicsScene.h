#pragma once
// A headless run with a physics world and helpers to build balls, blocks and walls in it.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineHarness.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

/// Keeps every contact and trigger report its object receives; `onContact` may react to one.
struct Recorder : Component {
  std::vector<Contact> contacts;
  std::vector<Collider*> entered;
  std::function<void(const Contact&)> onContact;

  void onContactBegin(const Contact& contact) override {
    contacts.push_back(contact);
    if (onContact) onContact(contact);
  }
  void onTriggerEnter(Collider& other) override { entered.push_back(&other); }
};

class PhysicsScene {
 public:
  explicit PhysicsScene(PhysicsSettings settings = {})
      : world(h.engine().addSystem(std::make_unique<PhysicsWorld>(settings))) {}

  /// An active object with a recorder, at `at` on `layer`.
  SceneObject& object(const std::string& name, Vec2 at, int layer = 0, SceneObject* parent = nullptr) {
    SceneObject& o = h.engine().createObject(name, parent);
    o.setLayer(layer);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<Recorder>();
    return o;
  }
  /// A static box.
  BoxCollider& block(const std::string& name, Vec2 at, Vec2 size, int layer = 10, SceneObject* parent = nullptr) {
    return object(name, at, layer, parent).addComponent<BoxCollider>(size);
  }
  /// A dynamic ball set up as the game's balls are: bullet, fixed rotation, no friction.
  Rigidbody& ball(const std::string& name, Vec2 at, float radius, Vec2 velocity, int layer = 9) {
    SceneObject& o = object(name, at, layer);
    Rigidbody& body = o.addComponent<Rigidbody>();
    body.setBullet(true);
    body.setFixedRotation(true);
    o.addComponent<CircleCollider>(radius).setMaterial(std::make_shared<PhysicsMaterial>(0.0f, 0.0f));
    body.setVelocity(velocity);
    return body;
  }
  Recorder& recorder(const std::string& name) { return h.component<Recorder>(name); }

  EngineHarness h;
  PhysicsWorld& world;
};

}  // namespace qv::test
