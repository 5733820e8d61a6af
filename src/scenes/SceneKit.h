#pragma once
// Small builders the scenes share: UI elements in canvas reference pixels and world sprites.

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

#include <functional>
#include <string>

namespace qv {
class Button;
class Engine;
class SceneObject;
class SpriteRenderer;
class UiImage;
class UiLabel;
}  // namespace qv

namespace kit {

/// A UI element under `parent`, its pivot at `offset` from `anchor` (fractions of the parent), of `size`.
qv::SceneObject& element(qv::Engine& e, const std::string& name, qv::SceneObject& parent, qv::Vec2 anchor,
                         qv::Vec2 offset, qv::Vec2 size);
/// A text label filling its element.
qv::UiLabel& label(qv::SceneObject& element, const std::string& text, float fontSize, qv::Color color = {1, 1, 1, 1});
/// An image filling its element.
qv::UiImage& image(qv::SceneObject& element, const qv::Sprite& sprite, qv::Color color = {1, 1, 1, 1});
/// A button with a picture, calling `onClick` when tapped (empty: the caller wires it).
qv::Button& button(qv::SceneObject& element, const qv::Sprite& sprite, qv::Color color, std::function<void()> onClick);
/// A world sprite of `size` on sorting layer `layer`.
qv::SpriteRenderer& sprite(qv::SceneObject& object, const qv::Sprite& sprite, qv::Vec2 size, const char* layer,
                           int order = 0);

}  // namespace kit
