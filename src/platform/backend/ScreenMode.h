#pragma once
// The full-screen request. A phone hides its system bars so the game fills the screen; a desktop window
// stays as it was opened (the command line's --fullscreen decides), so a request never resizes it.

#include "platform/core/EngineSystem.h"

namespace qv {

class ScreenMode : public EngineSystem {
 public:
  /// Whether this build runs on a phone.
  static constexpr bool kPhoneBuild =
#if defined(__ANDROID__) || defined(__IPHONEOS__)
      true;
#else
      false;
#endif

  /// `phone`: the system bars are hidden on request.
  explicit ScreenMode(bool phone = kPhoneBuild) : phone_(phone) {}

  /// Full screen at the current size: hides a phone's system bars; nothing on a desktop.
  void requestFullScreen();
  /// Whether a request has hidden the system bars.
  bool systemBarsHidden() const { return barsHidden_; }

 private:
  bool phone_;
  bool barsHidden_ = false;
};

}  // namespace qv
