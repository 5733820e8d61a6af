#pragma once
// The level map's list: the engine's recycling list of LevelRow rows offering exactly the shipped levels.
// When the map opens it reads the progress once (the unlocked level, kept within the shipped levels, and
// every level's best stars), fills the rows and scrolls to the current level.

#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

namespace qv {
class RecyclingList;
class SceneObject;
}  // namespace qv

class LevelList : public qv::Component {
 public:
  /// The recycling list whose rows carry LevelRow (and RowPath).
  qv::RecyclingList* list = nullptr;
  /// The menu's loading panel, handed to every level button.
  qv::SceneObject* panelLoading = nullptr;

  /// The map of the running menu scene, or nullptr.
  static LevelList* current;

  /// Levels offered: the shipped ones, known once the map has opened.
  int levelCount() const { return levelCount_; }
  /// The best stars of each level by number (0 to 3), read when the map opened.
  const std::vector<std::uint8_t>& bestStars() const { return bestStars_; }

  /// Scrolls so that the row below the current level's row (or the current one, on a row's last level)
  /// stands at the bottom, kept within the list's range.
  void MoveLevelPlaying();
  /// Fills a row object for row `r`: the buttons' levels, the ones past the last level hidden, the path.
  void refill(qv::SceneObject& row, int r);

  void onCreated() override;
  void onSceneStart() override;
  void onDestroyed() override;

 private:
  void readProgress();

  int levelCount_ = 0;
  std::vector<std::uint8_t> bestStars_;
};
