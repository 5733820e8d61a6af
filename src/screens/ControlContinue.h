#pragma once
// The continue offer after a block reaches the danger line: a countdown ring round the seconds left, a
// button that watches a rewarded video for a continue and one that declines. When the time runs out or
// the offer is declined the loss panel follows.

#include "platform/core/Component.h"

namespace qv {
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv

class ControlContinue : public qv::Component {
 public:
  /// The end-of-level panel.
  qv::SceneObject* panelEndgame = nullptr;
  /// Length of the offer in seconds.
  float timeBuyRubyStart = 8;
  /// The countdown ring; its fill is the share of the time left.
  qv::UiImage* imgTimeRun = nullptr;
  /// The whole seconds left, inside the ring.
  qv::UiLabel* txtTimeRun = nullptr;
  /// Seconds left.
  float timeBuyRuby = 0;

  /// Watch a video for a continue.
  void ButtonContinue();
  /// Decline; also the back key while the offer is shown.
  void ButtonClose();
  /// After a tenth of a second shows the loss panel and closes the offer.
  qv::Routine ShowEndGame();

  /// Starts the countdown as the offer opens.
  void onEnabled() override;
  /// Runs the countdown.
  void onUpdate() override;

 private:
  /// Starts ShowEndGame once per offer, whichever of the countdown and the decline comes first.
  void endOffer();
  void showSecondsLeft();

  bool ending_ = false;
  int secondsShown_ = -1;
};
