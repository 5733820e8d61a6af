#include "app/EngineSystems.h"

#include "game/Boards.h"

#include "platform/assets/AppSettings.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/ScreenMode.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/UrlOpener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/DesktopAnalyticsLog.h"
#include "platform/services/DesktopLeaderboard.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/StandInRewardedAd.h"
#include "platform/services/StandInRewardedVideo.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiSystem.h"

namespace qv {
namespace {

// Shipped values in the assets (optional), the last good server values in the data dir, then the server.
RemoteConfigSources remoteSources(const Engine& engine, const Settings& settings) {
  // Both paths come from the engine's own configuration, and an unset URL setting becomes an empty
  // string.
  RemoteConfigSources sources;
  const std::filesystem::path shipped = engine.config().assetsDir / "remote_defaults.json";
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so `file` then
  // keeps its default just as it does for a missing file.
  if (std::filesystem::exists(shipped, ec)) sources.file = shipped;
  sources.cacheFile = engine.config().dataDir / "remote_config.json";
  sources.url = settings.getString("remoteSettingsUrl", "");
  return sources;
}

}  // namespace

RenderSystem& addEngineSystems(Engine& engine, SystemsSetup setup) {
  // Systems run in the order added. Input comes first; systems that draw into the frame's list
  // (the screen UI) come before the RenderSystem, which finishes and presents it.
  const Settings& settings = engine.addSystem(std::make_unique<AppSettings>(std::move(setup.settings))).values();
  engine.addSystem(std::make_unique<Input>());
  engine.addSystem(std::make_unique<ScreenMode>());
  engine.addSystem(std::make_unique<HttpClient>());
  // A market link opens the store's web details page.
  const std::string storeDetails = settings.getString("storeWebUrl", "https://play.google.com") + "/store/apps/details";
  engine.addSystem(std::make_unique<UrlOpener>(storeDetails, !setup.openLinks));
  if (setup.analytics) {
    engine.addSystem(std::move(setup.analytics));
  } else {
    DesktopAnalyticsLogOptions analytics;
    analytics.dataDir = engine.config().dataDir;
    analytics.endpoint = settings.getString("analytics.endpoint", "");
    analytics.clock = setup.clock;
    engine.addSystem(std::make_unique<DesktopAnalyticsLog>(engine.system<HttpClient>(), std::move(analytics)));
  }
  engine.addSystem(std::make_unique<RemoteConfig>(*engine.system<HttpClient>(), remoteSources(engine, settings)));
  engine.addSystem(std::make_unique<NetworkReachability>(NetworkReachability::fromSettings(settings)));
  engine.addSystem(std::make_unique<DesktopNotifications>(
      engine.config().dataDir / ReminderSchedule::kFileName, engine.random(), setup.clock,
      setup.showNotifications ? DesktopNotifications::desktopService() : NotificationDisplay{}));
  auto& video =
      engine.addSystem(std::make_unique<StandInRewardedVideo>(engine, StandInVideoSettings::fromSettings(settings)));
  engine.addSystem(std::make_unique<StandInRewardedAd>(engine, video));
  engine.addSystem(std::make_unique<PhysicsWorld>());
  if (setup.script) engine.addSystem(std::move(setup.script));
  // After the script, so its back key reaches the leaderboard's screens first.
  engine.addSystem(
      std::make_unique<DesktopLeaderboard>(DesktopLeaderboardOptions{engine.config().dataDir,
                                                                     settings.getString("leaderboard.id", ""),
                                                                     settings.getString("leaderboard.playerName", ""),
                                                                     {boards::kEndless, boards::kDailyPrefix}}));
  engine.addSystem(std::make_unique<UiSystem>(engine));
  RenderConfig config;
  config.fontPath = settings.getString("fontPath", config.fontPath.string());
  RenderSystem& render = engine.addSystem(std::make_unique<RenderSystem>(config));
  engine.addSystem(std::make_unique<AudioSystem>(engine.time(), std::move(setup.audio)));
  return render;
}

}  // namespace qv
