#pragma once
// One button of the level map: shows a level's number, its lock or its best stars and the marker of the
// current level, and starts that level when tapped.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {
class Button;
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv

class SelectLevel : public qv::Component {
 public:
  /// The menu's loading panel; showing it loads the game scene. Without one a tap loads the game scene itself.
  qv::SceneObject* panelLoading = nullptr;
  /// Shows the level number.
  qv::UiLabel* txtLevel = nullptr;
  /// The padlock, shown only on a locked level.
  qv::UiImage* imgLock = nullptr;
  /// The three star pictures.
  std::array<qv::UiImage*, 3> stars{};
  /// Picture of an earned star.
  qv::Sprite starOn;
  /// Picture of a star not earned.
  qv::Sprite starOff;
  /// The tappable button; not interactable on a locked level.
  qv::Button* button = nullptr;
  /// The marker, shown only on the highest unlocked level.
  qv::SceneObject* effect = nullptr;
  /// The level this button shows.
  int level = 0;

  /// The highest unlocked level, shared by every button; the map sets it when it opens.
  static int levelUnlock;
  /// Whether a tap of this menu visit has already started loading a level.
  static bool loadStarted;

  /// The best stars of each level by number, read once when the map opens; levels past its end have none.
  const std::vector<std::uint8_t>* bestStars = nullptr;

  /// Shows level `index` on this button; the button's object is named "Level" and the number.
  void SetData(int index);
  /// The tap: starts this level when it is open and no level has been chosen yet.
  void Level();
  /// How many shown stars carry the earned picture.
  int litStars() const;

 private:
  int storedStars(int index) const;
};
