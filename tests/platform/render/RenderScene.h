#pragma once
// A headless engine with the render system, a camera at the origin showing 5 units above and below,
// screenshots read back as pictures, and whether the last frame presented changed anything.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace qv::test {

class RenderScene {
 public:
  explicit RenderScene(OutputSize output = {});

  Engine& engine() { return harness_.engine(); }
  RenderSystem& render() { return *render_; }
  Camera& camera() { return *camera_; }
  void step(int frames = 1) { harness_.step(frames); }

  /// A white sprite of 4 × 4 pixels, for tinting.
  Sprite whiteSprite();
  /// An object with a sprite renderer of `size` world units in `color` at `position`.
  SpriteRenderer& addSprite(std::string name, Vec2 position, Vec2 size, Color color);
  /// Runs a frame, writes its screenshot as a PNG and reads it back.
  Image screenshot();
  /// Whether the last frame presented was marked as showing the same pixels as the one before.
  bool lastFrameUnchanged() const { return backend_.lastUnchanged; }

 private:
  struct Backend : HeadlessBackend {
    using HeadlessBackend::HeadlessBackend;
    void present(const RenderFrame& frame) override;
    bool lastUnchanged = false;
  };
  Backend backend_;  // outlives the engine, as in the application
  EngineHarness harness_;
  TempDir files_;
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
  Sprite white_;
};

}  // namespace qv::test
