#include "LevelPlay.h"

#include "app/EngineSystems.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "play/AutoPlayer.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/ControlEndgame.h"

#include <cstdlib>
#include <memory>
#include <system_error>

namespace qv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGameScene = 1;
// No network: nothing a run does may depend on how fast a server answers.
constexpr const char* kOfflineSettings = R"({"networkReachable": false})";

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-balance-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool shown(const SceneObject* panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

PlayResult playLevel(const std::filesystem::path& assetsFolder, int level, const BotSkill& skill, int seed) {
  PlayResult result{level, std::string(skill.name), seed};
  const ScratchFolder data;
  if (data.path().empty()) return result;
  EngineConfig config;
  config.dataDir = data.path();
  config.assetsDir = assetsFolder;
  config.seed = static_cast<std::uint64_t>(seed);
  config.lockstep = true;
  Engine engine(config);
  SystemsSetup setup;
  setup.settings = Settings::parse(kOfflineSettings, "balance settings");
  setup.audio = std::make_unique<HeadlessAudioDevice>(engine.time());
  setup.analytics = std::make_unique<RecordingAnalyticsLog>();
  addEngineSystems(engine, std::move(setup));
  installGame(engine, GameLaunch{level, skill});
  engine.loadScene(kGameScene);
  const auto frames = static_cast<long>(kPlayTimeLimit / kFrame);
  for (long frame = 0; frame < frames; ++frame) {
    engine.frame(kFrame);
    const GameControll* game = GameControll::instane;
    if (!game) continue;
    const bool ended = shown(game->panelEndgame);
    if (!ended && !shown(game->panelContinue)) continue;
    result.won = ended && ControlEndgame::win;
    result.stars = result.won ? game->star : 0;
    result.score = game->score;
    result.maxScore = game->maxScore;
    result.balls = GameControll::totalBall;
    break;
  }
  if (const auto* bot = engine.system<AutoPlayer>()) result.turns = bot->shots();
  return result;
}

}  // namespace qv
