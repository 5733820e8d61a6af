#pragma once
// The platform under the engine: where input comes from, how long a frame lasts, and where frames go.

#include <filesystem>

namespace qv {

class Engine;
struct RenderFrame;

/// How the last present went.
struct PresentReport {
  bool drawn = false;        ///< pixels went to the screen (not when the frame changed nothing)
  double waitedSeconds = 0;  ///< slept to keep the display's pace, not working
};

/// The output's size in pixels (the drawable size on a high-density display).
struct OutputSize {
  int width = 540;
  int height = 960;
};

class Backend {
 public:
  virtual ~Backend() = default;
  /// Moves the platform's pending events into the engine's input queue; a window close asks the engine to quit.
  virtual void pumpEvents(Engine& engine) = 0;
  /// How long the frame about to run lasts, in unscaled seconds.
  virtual float frameSeconds() = 0;
  /// The output's current size.
  virtual OutputSize outputSize() const = 0;
  /// Shows a finished frame (a back end without a display may skip it).
  virtual void present(const RenderFrame& frame) = 0;
  /// Draws `frame` and writes it as a PNG; false (logged) when it can't.
  virtual bool screenshot(const RenderFrame& frame, const std::filesystem::path& file) = 0;
  /// How the last present went; a back end without a display never draws or waits.
  virtual PresentReport lastPresent() const { return {}; }
};

}  // namespace qv
