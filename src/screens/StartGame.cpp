#include "screens/StartGame.h"

#include "game/BackStatus.h"
#include "platform/backend/ScreenMode.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/net/UrlOpener.h"
#include "screens/BackDeviceStart.h"
#include "services/GooglePlayServices.h"
#include "services/ReviewClickWindow.h"
#include "sound/ControlSound.h"

void StartGame::onCreated() {
  if (auto* screen = engine().system<qv::ScreenMode>()) screen->requestFullScreen();
  // Makes loading() start out false even if the scene has the panel active.
  if (panelLoading) panelLoading->setActive(false);
}

void StartGame::ButtonClassic() { ControlSound::player().PlaySoundButton(); }

void StartGame::ButtonBall() { ControlSound::player().PlaySoundButton(); }

// The leaderboard screen comes with the leaderboard service (GooglePlayServices.ShowLeaderboardsUI).
void StartGame::OpenLeaderboards() {
  if (GooglePlayServices::instance) {
    GooglePlayServices::instance->ShowLeaderboardsUI();
  } else {
    qv::logLine("leaderboard: no leaderboard service in this scene");
  }
}

void StartGame::ButtonMoreGame() {
  BackDeviceStart::status = menuBack::kLinkOpened;
  if (const auto* opener = engine().system<qv::UrlOpener>()) {
    opener->open(urlMoregame);
  } else {
    qv::logLine("more games: no URL opener in this run");
  }
}

void StartGame::ButtonRate() { ReviewClickWindow::Open(); }

void StartGame::ButtonOutGame() {
  ControlSound::player().PlaySoundButton();
  BackDeviceStart::status = menuBack::kQuitConfirm;
  if (panelOutGame) panelOutGame->setActive(true);
}

// Reads the panel's own active flag, not its parents'; without a panel the answer is false.
bool StartGame::loading() const { return panelLoading && panelLoading->activeSelf(); }
