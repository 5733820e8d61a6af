#pragma once
// The end-of-level panel: the headline, the stage, the stars lighting one by one on a win, and next or
// retry beside the menu. Its class-wide flag says whether the panel shows a win; SetEndGame records a win
// without showing the panel.

#include "game/PlayState.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <array>
#include <cstdint>

namespace qv {
class Animator;
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv
class EffectStar;
class GameControll;

class ControlEndgame : public qv::Component {
 public:
  /// The gold of an earned star, a reached score or a new best.
  static constexpr qv::Color kMetColor{1.0f, 0.8f, 0.15f, 1};
  /// The panel's soft text, for a score not reached.
  static constexpr qv::Color kUnmetColor{0.6f, 0.64f, 0.8f, 1};

  /// The end panel shows a win rather than a loss; set by whoever shows the panel.
  static inline bool& win = playState.win;
  /// The win of the level attempt being played has been reported; the start of an attempt clears it.
  static inline bool& winReported = playState.winReported;
  /// The next menu opens on the level map: asked for by the closing panel after the last level.
  static bool openLevelMap;

  /// The headline picture.
  qv::UiImage* imgStatus = nullptr;
  /// The headline's words on the picture.
  qv::UiLabel* txtStatus = nullptr;
  /// "Stage - " and the level.
  qv::UiLabel* txtStage = nullptr;
  /// "SCORE " and the level's score.
  qv::UiLabel* txtScore = nullptr;
  /// The next-level button, shown on a win that has a level after it.
  qv::SceneObject* butNext = nullptr;
  /// The level-map button, shown instead of next after the last level: the closing panel.
  qv::SceneObject* butLevelMap = nullptr;
  /// The retry button, shown on a loss.
  qv::SceneObject* butReplay = nullptr;
  /// Headline picture of a win.
  qv::Sprite spriteComplete;
  /// Headline picture of a loss.
  qv::Sprite spriteFail;
  /// The panel's three star icons.
  std::array<EffectStar*, 3> effectStar{};
  /// The headline's animation, running on a win only.
  qv::Animator* animStatus = nullptr;
  /// Stars to light.
  std::int32_t unitStar = 0;

  /// Under each star, the score it takes; gold once the attempt has reached it.
  std::array<qv::UiLabel*, 3> starScores{};
  /// The level's best score before this attempt, or "NEW BEST!" when the attempt beat it.
  qv::UiLabel* bestLine = nullptr;
  /// The turns an endless run survived, large where the stars stand; hidden after a level.
  qv::UiLabel* runFigure = nullptr;

  /// Records the stars of a won level and reports the win (once an attempt), without the panel.
  static void SetEndGame();

  /// Next level (win).
  void ButtonNext();
  /// The same level again (loss).
  void ButtonRetry();
  /// Back to the menu; also the back key while the panel is shown.
  void ButtonClose();
  /// Back to the menu with the level map open (the closing panel's button).
  void buttonLevelMap();
  /// Lights the stars one by one, half a second apart.
  qv::Routine AnimStar();
  /// After `delay` seconds (0: the next frame) starts the level and closes the panel.
  qv::Routine CallNewLevel(float delay);
  /// After `delay` seconds loads the menu.
  qv::Routine CallSceneMenu(float delay);

  /// Shows the outcome as the panel opens.
  void onEnabled() override;

 private:
  /// Every piece back to its pool and the board container back to the origin.
  void clearBoard();
  /// The score line, the best beside it, and the star scores lit as far as this attempt reached.
  void showScores(const GameControll* game);
  /// A button has started leaving the panel; further taps are ignored until it opens again.
  bool leaving_ = false;
};
