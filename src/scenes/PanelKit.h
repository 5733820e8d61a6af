#pragma once
// The look every panel of the game scene shares: a dimmed backdrop over the whole screen, a card, labels
// and wide word buttons named after their handlers, in one palette.

#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace qv {
class Engine;
class SceneObject;
class UiLabel;
}  // namespace qv
class EffectStar;
class GameArt;

namespace panelkit {

inline constexpr qv::Color kDim{0.02f, 0.03f, 0.09f, 0.74f};
inline constexpr qv::Color kCard{0.17f, 0.21f, 0.42f, 1};
inline constexpr qv::Color kGreen{0.3f, 0.82f, 0.42f, 1};
inline constexpr qv::Color kOrange{1.0f, 0.6f, 0.22f, 1};
inline constexpr qv::Color kBlue{0.4f, 0.48f, 0.82f, 1};
inline constexpr qv::Color kGrey{0.42f, 0.45f, 0.58f, 1};
inline constexpr qv::Color kGold{1.0f, 0.8f, 0.15f, 1};
inline constexpr qv::Color kSoftText{0.78f, 0.82f, 1.0f, 1};
inline constexpr qv::Color kWhite{1, 1, 1, 1};

/// A panel over the whole screen: a dimmed backdrop that takes every touch, switched off until it opens.
qv::SceneObject& panelRoot(qv::Engine& e, qv::SceneObject& canvas, const char* name);
/// The panel's card, centred at `offset`.
qv::SceneObject& card(qv::Engine& e, const GameArt& art, qv::SceneObject& panel, qv::Vec2 offset, qv::Vec2 size);
/// A label of its own element.
qv::UiLabel& text(qv::Engine& e, qv::SceneObject& parent, const std::string& name, qv::Vec2 anchor, qv::Vec2 offset,
                  qv::Vec2 size, const std::string& words, float fontSize, qv::Color color = kWhite);
/// A wide button with words on it, named after its handler, anchored at the middle of its parent's foot.
qv::SceneObject& wordButton(qv::Engine& e, const GameArt& art, qv::SceneObject& parent, const char* name,
                            qv::Vec2 offset, qv::Vec2 size, qv::Color color, const std::string& words,
                            std::function<void()> onClick);
/// Makes `icon` a star that lights up (an `EffectStar` over the game's star pictures), shown unlit.
EffectStar& starIcon(qv::SceneObject& icon, const GameArt& art);

}  // namespace panelkit
