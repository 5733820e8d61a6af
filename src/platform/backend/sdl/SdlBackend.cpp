#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/RendererChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/Input.h"

#include <SDL.h>

#include <algorithm>

namespace qv {
namespace {

constexpr double kPacedFrameSeconds = 1.0 / 60.0;

// The OpenGL renderer string of the current context; empty when it can't be read.
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

// SDL's renderer for `window`: the render driver named (SDL_RENDER_DRIVER or --renderer), else OpenGL where a
// GPU runs it and the software renderer elsewhere; `why` says which rule chose.
SDL_Renderer* createRenderer(SDL_Window* window, std::string& why) {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = false;
  if (named && *named) {
    software = SDL_strcasecmp(named, "software") == 0;
    why = "named";
  } else if (!RendererChoice::gpuPossible()) {
    software = true;
    why = "no GPU to run OpenGL";
  } else {
    why = "on the GPU";
  }
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (!renderer) {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
    } else if (!(named && *named) && SDL_GetRendererInfo(renderer, &info) == 0 &&
               SDL_strncasecmp(info.name, "opengl", 6) == 0) {
      if (const std::string gl = glRendererName(); RendererChoice::rasterisesOnCpu(gl)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        why = "OpenGL would rasterise on the CPU: " + gl;
      }
    }
  }
  if (!renderer) {
    // The software renderer draws into the window's own surface; SDL would otherwise probe OpenGL for it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return renderer;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowConfig& config, std::string& error) {
#ifdef __linux__
  // Probing for a display that isn't there makes the libraries print lines of their own.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!config.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, config.renderer.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL falls back to drivers that show nothing; use them only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display (SDL found only its " + driver + " video driver)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Quintavel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(config.width, 1), std::max(config.height, 1), flags);
  if (!window) {
    error = std::string("no display: the window does not open (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  std::string why;
  SDL_Renderer* renderer = createRenderer(window, why);
  if (!renderer) {
    error = std::string("no renderer for the window (") + SDL_GetError() + ")";
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  // The software renderer may claim vsync, but showing the window's surface never waits for the display.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  log("SdlBackend: drawing with ", info.name ? info.name : "an unnamed renderer", vsync ? ", vsync" : ", no vsync",
      " (", why, ")");
  return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, vsync));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, bool vsync)
    : window_(window), renderer_(renderer), vsync_(vsync), frameInterval_(kPacedFrameSeconds) {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) frameInterval_ = 1.0 / mode.refresh_rate;
}

SdlBackend::~SdlBackend() {
  // The texture store detaches when it goes, which is before this (the engine is made after the back end).
  painter_.releaseTextures();
  // The painter's textures go before the renderer, the renderer before its window, and the video
  // subsystem last: each depends on the next.
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name ? info.name : "";
}

OutputSize SdlBackend::outputSize() const {
  OutputSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0 || size.width <= 0 || size.height <= 0) {
    return {};
  }
  return size;
}

void SdlBackend::pumpEvents(Engine& engine) {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const OutputSize output = outputSize();
  events_.setSizes(windowWidth, windowHeight, output.width, output.height);
  Input* input = engine.system<Input>();
  if (input) input->setViewport(Viewport::whole(output.width, output.height));
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Shown again, uncovered or resized: what the window holds is gone, even if the frame is the same.
    if (event.type == SDL_WINDOWEVENT) windowDamaged_ = true;
    events_.handle(event, input, engine);
  }
}

float SdlBackend::frameSeconds() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t last = lastFrame_;
  // Stored before the cap applies, so the excess of a stall is dropped and not carried over: after
  // 0.5 s the game gets 0.1 s, and the next frame counts from now.
  lastFrame_ = now;
  if (last == 0) return 1.0f / 60.0f;
  const double seconds = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<float>(std::min(seconds, static_cast<double>(kMaxFrameSeconds)));
}

void SdlBackend::present(const RenderFrame& frame) {
  lastPresent_ = {};
  if (frame.unchanged && !windowDamaged_) {
    waitOutFrame();
    return;
  }
  windowDamaged_ = false;
  lastPresent_.drawn = true;
  frame.textures.attach(renderer_);
  painter_.paint(renderer_, frame);
  if (!vsync_) {
    // Without vsync, keep to about 60 frames a second instead of spinning.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastShown_) / frequency;
    if (lastShown_ != 0 && since < frameInterval_) {
      sleepMs(static_cast<int>((frameInterval_ - since) * 1000.0), false);
    }
    lastShown_ = SDL_GetPerformanceCounter();
  }
  SDL_RenderPresent(renderer_);
}

// Sleeps until the next frame is due, as a vsynced present would; input wakes it at once.
void SdlBackend::waitOutFrame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
  sleepMs(static_cast<int>((frameInterval_ - since) * 1000.0), true);
}

void SdlBackend::sleepMs(int ms, bool wakeOnInput) {
  if (ms <= 0) return;
  const std::uint64_t start = SDL_GetPerformanceCounter();
  if (wakeOnInput) {
    SDL_WaitEventTimeout(nullptr, ms);
  } else {
    SDL_Delay(static_cast<Uint32>(ms));
  }
  lastPresent_.waitedSeconds +=
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlBackend::screenshot(const RenderFrame& frame, const std::filesystem::path& file) {
  // What was presented may be gone from the back buffer: draw the frame again and read it before showing it.
  frame.textures.attach(renderer_);
  painter_.paint(renderer_, frame);
  const OutputSize size = outputSize();
  Image image(size.width, size.height);
  if (image.empty() ||
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels(), image.pitch()) != 0) {
    log("SdlBackend: cannot read the frame back for '", file.string(), "': ", SDL_GetError());
    return false;
  }
  // The window is opaque, but alpha left in the buffer by blending would make the PNG see-through.
  for (int i = 0; i < size.width * size.height; ++i) image.pixels()[i].a = 255;
  return PngFile::write(image, file);
}

}  // namespace qv
