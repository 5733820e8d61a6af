/*
 * Each helper adds one component to a scene object, configures it and returns it by reference, so
 * a caller can adjust it further. An interface object starts with element, which creates and
 * places it; label, image or button then give it content, while sprite works on an object the
 * caller already has.
 */
#include "scenes/SceneKit.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"

namespace kit {

qv::SceneObject& element(qv::Engine& e, const std::string& name, qv::SceneObject& parent, qv::Vec2 anchor,
                         qv::Vec2 offset, qv::Vec2 size) {
  qv::SceneObject& object = e.createObject(name, &parent);
  object.addComponent<qv::RectTransform>().place(anchor, offset, size);
  return object;
}

qv::UiLabel& label(qv::SceneObject& element, const std::string& text, float fontSize, qv::Color color) {
  auto& label = element.addComponent<qv::UiLabel>();
  label.setText(text);
  label.setFontSize(fontSize);
  label.setColor(color);
  // The shadow is black at 40% opacity, set for every label, so a caller wanting another one must
  // change it on the returned label.
  label.setShadow({0, 0, 0, 0.4f}, {3, -3});
  return label;
}

qv::UiImage& image(qv::SceneObject& element, const qv::Sprite& sprite, qv::Color color) {
  auto& image = element.addComponent<qv::UiImage>();
  image.setSprite(sprite);
  image.setColor(color);
  return image;
}

qv::Button& button(qv::SceneObject& element, const qv::Sprite& sprite, qv::Color color, std::function<void()> onClick) {
  // The image comes first because the button needs it as its target picture.
  qv::UiImage& picture = image(element, sprite, color);
  auto& button = element.addComponent<qv::Button>();
  button.setTargetImage(&picture);
  // An empty function is never subscribed, since calling an empty std::function throws.
  if (onClick) button.onClick.subscribe(std::move(onClick));
  return button;
}

qv::SpriteRenderer& sprite(qv::SceneObject& object, const qv::Sprite& sprite, qv::Vec2 size, const char* layer,
                           int order) {
  auto& renderer = object.addComponent<qv::SpriteRenderer>();
  renderer.setSprite(sprite);
  renderer.setSize(size);
  renderer.setSortingLayerName(layer);
  renderer.setSortingOrder(order);
  return renderer;
}

}  // namespace kit
