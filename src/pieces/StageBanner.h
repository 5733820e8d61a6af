#pragma once
// The level-start banner: "STAGE 12" swells over the middle of the board on a band of light, holds while
// the player looks, and fades as play begins.

#include "platform/core/Component.h"

namespace qv {
class SpriteRenderer;
class WorldText;
}  // namespace qv

class StageBanner : public qv::Component {
 public:
  /// The stage's name.
  qv::WorldText* title = nullptr;
  /// The band of light behind it.
  qv::SpriteRenderer* band = nullptr;
  /// Seconds from the start to the end of the fade.
  float duration = 1.6f;

  /// Names `stage` on the banner; its next showing says it.
  void show(int stage);
  /// Puts `title` on the banner instead of a stage ("ENDLESS").
  void showTitle(const char* title);

  void onEnabled() override;

 private:
  qv::Routine play();
  void pose(float age);
};
