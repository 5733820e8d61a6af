#include "app/Application.h"

#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/sdl/SdlMixerDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateDump.h"
#include "scenes/Game.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace qv {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int) { stopSignal = 1; }

bool prepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    log("data dir '", dir.string(), "' cannot be used: ", ec ? ec.message() : "not a folder");
    return false;
  }
  return true;
}

bool checkAssetsDir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir / "levels", ec)) {
    log("assets folder '", dir.string(), "' cannot be used: it has no levels/ folder");
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path defaultDataDir() {
  char* path = SDL_GetPrefPath("Quintavel", "Quintavel");
  if (!path) return std::filesystem::current_path() / "quintavel-data";
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

std::filesystem::path defaultAssetsDir() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(beside / "levels", ec)) return beside;
  }
  return QUINTAVEL_SOURCE_ASSETS;
}

int Application::run() {
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  config.assetsDir = options_.assetsDir.empty() ? defaultAssetsDir() : options_.assetsDir;
  if (!prepareDataDir(config.dataDir) || !checkAssetsDir(config.assetsDir)) return 1;
  const auto wallSeed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.seed = options_.seed.value_or(options_.headless ? 0 : wallSeed);

  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);

  Engine engine(config);
  std::unique_ptr<AudioDevice> sound = options_.headless
      ? std::unique_ptr<AudioDevice>(std::make_unique<HeadlessAudioDevice>(engine.time()))
      : std::make_unique<SdlMixerDevice>();
  engine.addSystem(std::make_unique<AudioSystem>(engine.time(), std::move(sound)));
  installGame(engine, GameLaunch{options_.level, options_.autoplay});
  engine.loadScene(0);

  const float frameSeconds = 1.0f / 60.0f;
  while (true) {
    engine.frame(frameSeconds);
    if (engine.quitRequested() || stopSignal) break;
    if (options_.frames && engine.time().frameCount() >= *options_.frames) break;
    if (options_.seconds && engine.time().unscaledTime() >= *options_.seconds - 1e-9) break;
  }
  engine.quit();
  if (options_.dumpState) {
    const std::string line = engine.state().line();
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace qv
