#include "services/RemoteSettingsHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/services/RemoteConfig.h"

RemoteSettingsHandler* RemoteSettingsHandler::remoteSettingsHandler = nullptr;

namespace {
qv::ResetOnNewRun resetHandler{[] { RemoteSettingsHandler::remoteSettingsHandler = nullptr; }};

// A bonus beyond this would stall the game with balls.
constexpr int kMaxBallBonus = 100;
}  // namespace

// No scene creates `defaults`, so its fields keep their initialisers: both ad switches on and a
// bonus of 0.
const RemoteSettingsHandler& RemoteSettingsHandler::current() {
  static const RemoteSettingsHandler defaults;
  return remoteSettingsHandler ? *remoteSettingsHandler : defaults;
}

void RemoteSettingsHandler::registerKeys(qv::RemoteConfig& config) {
  config.addBool("display_home_ads", true);
  config.addBool("display_video_ads", true);
  config.addInt("ball_bonus", 0, 0, kMaxBallBonus);
}

void RemoteSettingsHandler::onSceneStart() {
  config_ = engine().system<qv::RemoteConfig>();
  if (config_) updates_ = config_->updated().subscribe([this] { HandleRemoteUpdate(); });
  // The subscription only reports later updates, so values the service already holds are read
  // here.
  HandleRemoteUpdate();
}

void RemoteSettingsHandler::onDestroyed() {
  // The subscribed lambda holds `this`; left in place, the next update would call into a destroyed
  // handler.
  if (config_) config_->updated().unsubscribe(updates_);
  config_ = nullptr;
  if (remoteSettingsHandler == this) remoteSettingsHandler = nullptr;
}

void RemoteSettingsHandler::HandleRemoteUpdate() {
  if (!config_) return;
  display_home_ads = config_->getBool("display_home_ads");
  display_video_ads = config_->getBool("display_video_ads");
  ball_bonus = config_->getInt("ball_bonus");
}
