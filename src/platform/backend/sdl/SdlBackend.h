#pragma once
// The desktop back end: a resizable, high-density-aware window drawn through OpenGL with vsync where a GPU
// runs it and through SDL's software renderer elsewhere (see RendererChoice), unless a render driver is named;
// real frame times capped at 0.1 s, and device input.
// A frame that changes no pixel is not drawn: the loop waits for input or the next frame's time instead.

#include "platform/backend/Backend.h"
#include "platform/backend/sdl/SdlEventMapper.h"
#include "platform/render/DrawListPainter.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace qv {

struct WindowConfig {
  int width = 540;  ///< window size in screen units (before the display's density)
  int height = 960;
  bool fullscreen = false;
  std::string renderer;  ///< SDL render driver by name; empty: SDL's choice (the accelerated one first)
};

class SdlBackend : public Backend {
 public:
  /// The longest a frame may count for, so a stall (a dragged window) doesn't jump the game.
  static constexpr float kMaxFrameSeconds = 0.1f;

  /// Opens the window; nullptr with the reason in `error` when there is no display to open it on.
  static std::unique_ptr<SdlBackend> open(const WindowConfig& config, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  void pumpEvents(Engine& engine) override;
  /// The real time since the previous call, at most kMaxFrameSeconds; 1/60 s the first time.
  float frameSeconds() override;
  OutputSize outputSize() const override;
  /// Draws and shows the frame; one with the pixels already on screen only waits out the frame's time.
  void present(const RenderFrame& frame) override;
  bool screenshot(const RenderFrame& frame, const std::filesystem::path& file) override;
  PresentReport lastPresent() const override { return lastPresent_; }

  /// The renderer's name, such as "opengl" or "software".
  std::string rendererName() const;

 private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync);
  void waitOutFrame();
  void sleepMs(int ms, bool wakeOnInput);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool vsync_;
  std::uint64_t lastFrame_ = 0;  // performance counter at the previous frameSeconds()
  std::uint64_t lastShown_ = 0;  // for pacing when there is no vsync
  double frameInterval_;         // the display's refresh period, seconds
  bool windowDamaged_ = true;    // the window's pixels need drawing whatever the frame holds
  PresentReport lastPresent_;
  DrawListPainter painter_;
  SdlEventMapper events_;
};

}  // namespace qv
