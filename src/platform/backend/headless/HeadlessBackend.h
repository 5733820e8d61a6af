#pragma once
// The back end without a display: fixed 1/60 s frames, no window, nothing drawn unless a screenshot is asked
// for; then the last frame is drawn through SDL's software renderer.

#include "platform/backend/Backend.h"

namespace qv {

class HeadlessBackend : public Backend {
 public:
  /// How many times larger a screenshot is drawn before it is averaged down to the output size.
  static constexpr int kScreenshotSupersample = 3;

  explicit HeadlessBackend(OutputSize size = {});

  /// Keeps the input queue's viewport in step with the output; there are no device events.
  void pumpEvents(Engine& engine) override;
  /// Always 1/60 s, so every run is the same.
  float frameSeconds() override { return 1.0f / 60.0f; }
  OutputSize outputSize() const override { return size_; }
  /// Nothing to show.
  void present(const RenderFrame&) override {}
  bool screenshot(const RenderFrame& frame, const std::filesystem::path& file) override;

 private:
  OutputSize size_;
};

}  // namespace qv
