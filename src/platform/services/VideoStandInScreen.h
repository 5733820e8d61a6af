#pragma once
// The full-screen picture of a stand-in video: a dark screen with a frame, a progress bar, the seconds
// left and a skip control (the object "VideoSkip"). While it is open it takes every touch and the back
// key, so nothing under it hears of the player. Built on first open and kept across scenes.

#include <functional>

namespace qv {

class Engine;
class SceneObject;
class UiImage;
class UiLabel;

class VideoStandInScreen {
 public:
  /// `onSkip` runs when the skip control is pressed.
  VideoStandInScreen(Engine& engine, std::function<void()> onSkip);
  VideoStandInScreen(const VideoStandInScreen&) = delete;
  VideoStandInScreen& operator=(const VideoStandInScreen&) = delete;

  /// Covers the screen and takes the input.
  void open();
  /// Uncovers the screen and gives the input back.
  void close();
  /// Whether the screen is up.
  bool isOpen() const { return open_; }
  /// Shows the share of the video played (0 to 1) and the whole seconds left.
  void showProgress(float played, int secondsLeft);

 private:
  void build();

  Engine& engine_;
  std::function<void()> onSkip_;
  SceneObject* root_ = nullptr;
  UiImage* bar_ = nullptr;
  UiImage* playhead_ = nullptr;
  UiLabel* secondsLeft_ = nullptr;
  int secondsShown_ = -1;
  bool open_ = false;
};

}  // namespace qv
