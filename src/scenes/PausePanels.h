#pragma once
// The pause panel and what opens from it: the retry and menu confirmations and the how-to-play pages.

namespace qv {
class Engine;
class SceneObject;
}  // namespace qv
class BackToMenu;
class BackToRetry;
class GameArt;
class HowtoPlay;
class SettingPause;

/// The panels built, for the back key's references.
struct PausePanels {
  SettingPause* settingPause = nullptr;
  BackToRetry* backToRetry = nullptr;
  BackToMenu* backToMenu = nullptr;
  HowtoPlay* howToPlay = nullptr;
};

/// Builds the pause panel with its three sub-panels on `canvas`, the sub-panels above the pause panel.
/// The panels' pictures are painted the first time, and kept for the run.
PausePanels buildPausePanels(qv::Engine& e, const GameArt& art, qv::SceneObject& canvas);
