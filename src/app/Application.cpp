#include "app/Application.h"

#include "app/EngineSystems.h"
#include "app/FrameLog.h"
#include "app/ScriptRunner.h"
#include "app/SourcePaths.h"
#include "game/Scenes.h"
#include "level/EndlessRows.h"
#include "level/Progress.h"
#include "platform/assets/Settings.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StateDump.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/WallClock.h"
#include "scenes/Game.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace qv {
namespace {

// A signal handler may portably write little more than this type. The handler only sets the flag,
// and the loop in run() reads it after each frame, so shutdown happens in ordinary code.
volatile std::sig_atomic_t stopSignal = 0;

// How long a headless run waits for a request in flight: far past a prompt answer on a loaded machine, short
// enough that a quiet server costs a run little.
constexpr std::chrono::milliseconds kHeadlessNetworkPatience{2000};

void onStopSignal(int) { stopSignal = 1; }

// The result of create_directories is not consulted; what counts is whether a folder is there
// afterwards. If the path names a regular file, is_directory reports no error of its own and the
// log says "not a folder".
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

std::unique_ptr<Backend> openBackend(const Options& options) {
  if (options.headless) return std::make_unique<HeadlessBackend>(OutputSize{options.windowWidth, options.windowHeight});
  std::string error;
  std::unique_ptr<Backend> window =
      SdlBackend::open({options.windowWidth, options.windowHeight, options.fullscreen, options.renderer}, error);
  if (!window) {
    std::fprintf(stderr,
                 "quintavel: %s; without a display, --headless --autoplay lets the bot play (--screenshot FILE keeps "
                 "its last frame)\n",
                 error.c_str());
  }
  return window;
}

}  // namespace

// SDL allocates the returned string, so it is copied into the path before SDL_free. If SDL has no
// folder to offer, the data goes into a folder under the current directory.
std::filesystem::path defaultDataDir() {
  char* path = SDL_GetPrefPath("Quintavel", "Quintavel");
  if (!path) return std::filesystem::current_path() / "quintavel-data";
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

// A folder beside the binary counts only if it holds levels/, the same condition checkAssetsDir
// applies. Otherwise the path fixed at build time is used.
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
  const auto runStart = FrameLog::Clock::now();
  Script script;
  if (std::string error; !options_.scriptFile.empty() && !script.load(options_.scriptFile, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  EngineConfig config;
  config.dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
  config.assetsDir = options_.assetsDir.empty() ? defaultAssetsDir() : options_.assetsDir;
  config.risingPrefKeys = Progress::isProgressKey;
  if (!prepareDataDir(config.dataDir) || !checkAssetsDir(config.assetsDir)) return 1;
  const auto wallSeed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.seed = options_.seed.value_or(options_.headless ? 0 : wallSeed);
  config.lockstep = options_.headless;

  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);

  prepareGame();
  // The back end outlives the engine: textures and sounds go before the renderer and the device.
  const std::unique_ptr<Backend> backend = openBackend(options_);
  if (!backend) return 1;
  Engine engine(config);

  const std::filesystem::path settingsFile =
      options_.settingsFile.empty() ? config.assetsDir / "settings.json" : options_.settingsFile;
  // Without a settings file the defaults apply quietly; a file asked for or present but unusable is logged.
  std::error_code noFile;
  const bool quietDefaults = options_.settingsFile.empty() && !std::filesystem::exists(settingsFile, noFile);
  SystemsSetup setup;
  setup.settings = quietDefaults ? Settings() : Settings::load(settingsFile);
  setup.audio = options_.headless ? std::unique_ptr<AudioDevice>(std::make_unique<HeadlessAudioDevice>(engine.time()))
                                  : std::make_unique<SdlAudioDevice>();
  if (options_.headless) {
    // The day starts at the machine's time and then moves with the run's frames, so what services do by the
    // clock lands at the same frame under any load.
    const auto start = std::chrono::system_clock::now();
    setup.clock = [&engine, start] {
      return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(engine.time().unscaledTime()));
    };
  }
  setup.openLinks = !options_.headless;
  setup.showNotifications = !options_.headless;
  if (!options_.scriptFile.empty()) setup.script = std::make_unique<ScriptRunner>(std::move(script));
  // The daily challenge's day is the services' wall clock's, read once at the start.
  const WallClock clock = setup.clock ? setup.clock : systemWallClock();
  const std::string today = calendarDay(clock());
  RenderSystem& render = addEngineSystems(engine, std::move(setup));
  render.setBackend(backend.get());
  GameLaunch launch;
  launch.level = options_.level;
  launch.autoplay = options_.autoplay;
  launch.endless = options_.endless;
  launch.daily = !options_.daily.empty();
  launch.today = launch.daily ? options_.daily : today;
  installGame(engine, launch);
  engine.loadScene(sceneId::kBoot);

  HttpClient* http = engine.system<HttpClient>();
  FrameLog frameLog(options_.frameLogFile, runStart);
  while (true) {
    const auto frameStart = FrameLog::Clock::now();
    backend->pumpEvents(engine);
    engine.frame(backend->frameSeconds());
    frameLog.frame(frameStart, backend->lastPresent(), render.stats().batches);
    // Headless frames outrun the network: a young request is waited for between frames, so a prompt answer
    // lands in the next frame under any load; a server that keeps quiet past the patience holds no frame.
    if (options_.headless && http) http->settle(kHeadlessNetworkPatience);
    if (engine.quitRequested() || stopSignal) break;
    if (options_.frames && engine.time().frameCount() >= *options_.frames) break;
    if (options_.seconds && engine.time().unscaledTime() >= *options_.seconds - 1e-9) break;
  }
  engine.quit();
  const bool pictureTaken = options_.screenshotFile.empty() || render.screenshot(options_.screenshotFile);
  if (options_.dumpState) {
    const std::string line = engine.state().line();
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }
  return pictureTaken ? 0 : 1;
}

}  // namespace qv
