#include "screens/BackToRetry.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/LeaveLevel.h"

namespace {
constexpr int kStatusPlaying = 0;
constexpr int kStatusPaused = 2;
constexpr int kStatusConfirmRetry = 5;
}  // namespace

void BackToRetry::onEnabled() { BackDeviceGame::status = kStatusConfirmRetry; }

void BackToRetry::ButYes() {
  LeaveLevel(engine());
  const auto level = static_cast<std::size_t>(GameControll::levelPlaying - 1);
  if (level < GameControll::startBalls.size()) GameControll::totalBall = GameControll::startBalls[level];
  if (GameControll::instane) GameControll::instane->StartPlay();
  BackDeviceGame::status = kStatusPlaying;
  if (panelPause) panelPause->setActive(false);
  object().setActive(false);
}

void BackToRetry::ButNo() {
  BackDeviceGame::status = kStatusPaused;
  object().setActive(false);
}
