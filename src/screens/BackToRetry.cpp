#include "screens/BackToRetry.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/LeaveLevel.h"

void BackToRetry::onEnabled() { BackDeviceGame::status = gameBack::kConfirmRetry; }

void BackToRetry::ButYes() {
  LeaveLevel(engine());
  const auto level = static_cast<std::size_t>(GameControll::levelPlaying - 1);
  if (level < GameControll::startBalls.size()) GameControll::totalBall = GameControll::startBalls[level];
  if (GameControll::instane) GameControll::instane->StartPlay();
  BackDeviceGame::status = gameBack::kPlaying;
  if (panelPause) panelPause->setActive(false);
  object().setActive(false);
}

void BackToRetry::ButNo() {
  BackDeviceGame::status = gameBack::kPaused;
  object().setActive(false);
}
