#include "LevelRender.h"

#include "app/EngineSystems.h"
#include "game/Scenes.h"
#include "level/LevelText.h"
#include "platform/assets/TextAssets.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "scenes/Game.h"
#include "screens/NewPieceCard.h"

#include <cstdlib>
#include <string>

namespace qv {
namespace {

// Long enough for the level-start effect to have played out.
constexpr int kFramesBeforeShot = 150;

// A data dir of its own, so rendering never touches a player's progress.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-render-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name. On failure
    // path_ stays empty, which is what renderLevel tests for.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDir() {
    // With an error_code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

int renderLevel(const std::filesystem::path& assetsDir, int level, const std::filesystem::path& out,
                std::ostream& errors) {
  const TextAssets assets(assetsDir);
  const auto text = assets.load("mapdata" + std::to_string(level));
  const auto counts = assets.load("ball_starting");
  if (const auto reason = unplayableReason(level, text ? std::optional<std::string_view>(*text) : std::nullopt,
                                           counts ? std::optional<std::string_view>(*counts) : std::nullopt)) {
    errors << "level " << level << " cannot be played: " << *reason << "\n";
    return 1;
  }
  const ScratchDir data;
  if (data.path().empty()) {
    errors << "no scratch folder for the render\n";
    return 1;
  }
  HeadlessBackend backend;
  Engine engine({data.path(), assetsDir});
  SystemsSetup setup;
  setup.audio = std::make_unique<HeadlessAudioDevice>(engine.time());
  RenderSystem& render = addEngineSystems(engine, std::move(setup));
  render.setBackend(&backend);
  installGame(engine, GameLaunch{level, std::nullopt});
  // The board as a player who has met every piece sees it: no card over it.
  engine.prefs().setInt(NewPieceCard::kShownKey, (1 << NewPieceCard::kKinds) - 1);
  engine.loadScene(sceneId::kGame);
  for (int frame = 0; frame < kFramesBeforeShot; ++frame) {
    backend.pumpEvents(engine);
    engine.frame(backend.frameSeconds());
  }
  if (!render.screenshot(out)) {
    errors << "could not write " << out.string() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace qv
