#pragma once
// The level map of the menu scene: a full-screen panel with a winding path of round level buttons on the
// engine's recycling list, a header and a close arrow. It is built inactive; showing it opens the map,
// which reads the progress then (unlocked level, best stars) and scrolls to the current level.

#include <functional>

namespace qv {
class Engine;
class SceneObject;
}  // namespace qv
class GameArt;

/// The map panel's object name, as the state line's `panels` lists it.
inline constexpr const char* kLevelMapPanel = "panelSelectLevel";
/// The close arrow's object name, for a script's `click`.
inline constexpr const char* kLevelMapClose = "ButtonCloseMap";

/// Builds the map panel under `canvas` (a Canvas object), inactive, and returns it.
qv::SceneObject& buildLevelMap(qv::Engine& e, const GameArt& art, qv::SceneObject& canvas);
/// The loading panel a level tap shows (showing it loads the game scene); without one a tap loads the game
/// scene itself. A level tap is ignored while this panel is up.
void setLevelMapLoading(qv::SceneObject& map, qv::SceneObject* panelLoading);
/// What the close arrow does after its button sound; by default it hides the map.
void setLevelMapClose(qv::SceneObject& map, std::function<void()> onClose);
