#include "scenes/Game.h"

#include "game/PlayState.h"
#include "game/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/NullServices.h"
#include "platform/services/RemoteConfig.h"
#include "play/AutoPlayer.h"
#include "play/GameControll.h"
#include "scenes/BootReminders.h"
#include "scenes/GameArt.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/MoreAppPanel.h"
#include "scenes/StateFields.h"
#include "scenes/Templates.h"
#include "screens/Bootrap.h"
#include "screens/Loading.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/RemoteSettingsHandler.h"
#include "services/VideoAdsController.h"
#include "services/Zev_AdManager2.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// Which layers meet: solid contacts and trigger overlaps alike. Everything else passes through.
void configureLayers(qv::PhysicsWorld& physics) {
  for (int a = 0; a < 32; ++a) {
    for (int b = 0; b < 32; ++b) physics.setLayerCollision(a, b, false);
  }
  using namespace layers;
  const std::initializer_list<std::pair<int, int>> meet = {
      {kBall, kBlock},       {kBall, kWall},       {kBall, kBottom},     {kBall, kRotator},
      {kBall, kSpecial},     {kBlock, kExplosion}, {kBlock, kRemoval},   {kBlock, kBeam},
      {kBlock, kDangerLine}, {kBlock, kWarning},   {kSpecial, kRemoval}, {kRotator, kRemoval},
  };
  for (auto [a, b] : meet) physics.setLayerCollision(a, b, true);
}

void buildBootScene(qv::Engine& e) {
  qv::SceneObject& panel = e.createObject("panelLoading");
  panel.addComponent<Loading>();
  // The art exists only if installGame found a render system; without one this panel is left out
  // and the rest of the scene is still built.
  if (const auto* art = e.system<GameArt>()) buildMoreApp(e, *art);
  buildReminders(e);
  // The run-long ad object: the ad manager, both video providers and the remote values.
  qv::SceneObject& ads = e.createObject("Zev_AdManager2");
  ads.addComponent<RemoteSettingsHandler>();
  ads.addComponent<Zev_AdManager2>();
  ads.addComponent<VideoAdsController>();
  ads.addComponent<AdManager>();
  // After the ad manager: the transfer asks its network check.
  e.createObject("Bootrap").addComponent<Bootrap>();
}

}  // namespace

void prepareGame() { GameArt::paintAhead(); }

void installGame(qv::Engine& engine, const GameLaunch& launch) {
  if (auto* render = engine.system<qv::RenderSystem>()) {
    render->sortingLayers().set(
        {"Default", sorting::kBoard, sorting::kPieces, sorting::kBalls, sorting::kEffects, sorting::kLabels});
    engine.addSystem(std::make_unique<GameArt>(render->textures()));
  }
  if (auto* physics = engine.system<qv::PhysicsWorld>()) configureLayers(*physics);
  GameControll::levelPlaying = launch.level;
  playState.mode.kind = launch.daily     ? PlayMode::Kind::daily
                        : launch.endless ? PlayMode::Kind::endless
                                         : PlayMode::Kind::levels;
  playState.mode.day = launch.today;
  playState.mode.nextSeed = engine.config().seed;

  engine.registerScene(sceneId::kBoot, buildBootScene);
  engine.registerScene(sceneId::kGame, buildGameScene);
  engine.registerScene(sceneId::kMenu, buildMenuScene);
  addGameStateFields(engine);
  // Registered before the first scene, so the run's first level start has the cached values.
  if (auto* remote = engine.system<qv::RemoteConfig>()) {
    RemoteSettingsHandler::registerKeys(*remote);
    remote->start();
  }
  Analytics::use(qv::service<qv::AnalyticsLog>(engine));
  if (launch.autoplay) engine.addSystem(std::make_unique<AutoPlayer>(engine, *launch.autoplay));
}
