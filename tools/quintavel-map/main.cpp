// quintavel-map: draws the level map as a player opening it would see it, for a given progress, to a PNG.
// The store is a fresh one in a temporary folder, so nothing of a real player's progress is touched.

#include "app/EngineSystems.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "scenes/Game.h"
#include "scenes/GameArt.h"
#include "scenes/LevelMap.h"
#include "scenes/PieceArt.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;
constexpr int kMapScene = 2;

// What the command line asks for. Only out has no useful default, and parse() requires it as the
// first argument.
struct Request {
  std::filesystem::path out;
  std::filesystem::path assets = "assets";
  // Kept in command-line order, repeated keys included, and written to the preferences by main().
  std::vector<std::pair<std::string, int>> prefs;  // "b" and the levels' best stars
  int frames = 30;
  qv::OutputSize size{720, 1280};
};

int usage() {
  std::fprintf(stderr,
               "usage: quintavel-map OUT.png [--assets DIR] [--b N] [--stars LEVEL=STARS,...] [--frames N] "
               "[--size WxH]\n"
               "  draws the level map opened with unlocked level N (absent: a fresh install) after N frames\n");
  return kUsageStatus;
}

// True only when the whole text is one int. Don't use value after false: "12x" fails but has
// already stored 12.
bool number(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Turns "3=2,5=1" into the pairs ("3", 2) and ("5", 1). An empty list or a trailing comma is
// accepted, but an empty item before a comma fails for lack of "=". Pairs read before a bad item
// stay in request, which is harmless because main() then stops with the usage text.
bool parseStars(std::string_view list, Request& request) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    // Without a comma the count is npos, so the item is the whole remaining list.
    const std::string_view item = list.substr(0, comma);
    const std::size_t equals = item.find('=');
    int level = 0, stars = 0;
    if (equals == std::string_view::npos || !number(item.substr(0, equals), level) ||
        !number(item.substr(equals + 1), stars))
      return false;
    request.prefs.emplace_back(std::to_string(level), stars);
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return true;
}

bool parse(int argc, char** argv, Request& request) {
  if (argc < 2) return false;
  request.out = argv[1];
  // Options come in name and value pairs, so i moves by two, and a name without a value is refused
  // before argv[i + 1] is read.
  for (int i = 2; i < argc; i += 2) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[i + 1];
    int n = 0;
    // Some conditions also test the value, so a bad one such as "--frames 0" falls through to the
    // last else and is refused like an unknown option.
    if (option == "--assets") {
      request.assets = value;
    } else if (option == "--b" && number(value, n)) {
      request.prefs.emplace_back("b", n);
    } else if (option == "--stars") {
      if (!parseStars(value, request)) return false;
    } else if (option == "--frames" && number(value, n) && n >= 1) {
      request.frames = n;
    } else if (option == "--size") {
      // "720x1280" splits at the x into width 720 and height 1280. A missing side, as in "720x",
      // is no number and fails.
      const std::size_t x = value.find('x');
      if (x == std::string_view::npos || !number(value.substr(0, x), request.size.width) ||
          !number(value.substr(x + 1), request.size.height) || request.size.width < 1 || request.size.height < 1)
        return false;
    } else {
      return false;
    }
  }
  return true;
}

void buildMapScene(qv::Engine& e) {
  e.createObject("Main Camera").addComponent<qv::Camera>().setBackgroundColor(PieceArt::backgroundColor());
  qv::SceneObject& canvas = e.createObject("Canvas");
  canvas.addComponent<qv::Canvas>();
  buildLevelMap(e, *e.system<GameArt>(), canvas).setActive(true);
}

// Draws the map into `request.out`; the status main returns.
int drawMap(const Request& request) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quintavel-map-" + std::to_string(stamp));
  std::filesystem::create_directories(data);
  int status = 0;
  {
    qv::HeadlessBackend backend(request.size);
    qv::Engine engine({data, request.assets});
    qv::SystemsSetup setup;
    setup.audio = std::make_unique<qv::HeadlessAudioDevice>(engine.time());
    qv::RenderSystem& render = qv::addEngineSystems(engine, std::move(setup));
    render.setBackend(&backend);
    installGame(engine, GameLaunch{});
    for (const auto& [key, value] : request.prefs) engine.prefs().setInt(key, value);
    engine.registerScene(kMapScene, buildMapScene);
    engine.loadScene(kMapScene);
    for (int i = 0; i < request.frames; ++i) {
      backend.pumpEvents(engine);
      engine.frame(backend.frameSeconds());
    }
    if (!render.screenshot(request.out)) {
      std::fprintf(stderr, "quintavel-map: could not write %s\n", request.out.string().c_str());
      status = 1;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Request request;
    if (!parse(argc, argv, request)) return usage();
    return drawMap(request);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quintavel-map: %s\n", error.what());
    return 1;
  }
}
