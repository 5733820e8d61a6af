#include "screens/AutoResize.h"

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kPortrait = 9.0f / 16.0f;
constexpr float kInterval = 0.05f;
constexpr float kAdjustingSeconds = 0.3f;
}  // namespace

float AutoResize::fittedSize(float expectedFieldWidth, float aspect, float screenWidth, float screenHeight,
                             float current) {
  if (aspect > kPortrait || !(screenWidth > 0)) return current;
  return expectedFieldWidth * screenHeight / screenWidth;
}

void AutoResize::onCreated() {
  Adjust();
  invokeRepeating(kInterval, kInterval, [this] { Adjust(); });
  startRoutine(stopAdjusting());
}

qv::Routine AutoResize::stopAdjusting() {
  co_await qv::WaitSeconds{kAdjustingSeconds};
  cancelInvokes();
}

qv::Vec2 AutoResize::screen() const { return {camera->pixelWidth(), camera->pixelHeight()}; }

void AutoResize::onUpdate() {
  if (!camera || !(ownSize_ > 0) || screen() == fittedScreen_) return;
  fittedScreen_ = screen();
  camera->setOrthographicSize(
      fittedSize(expectedFieldWidth, camera->aspect(), fittedScreen_.x, fittedScreen_.y, ownSize_));
}

void AutoResize::Adjust() {
  if (!camera) return;
  if (!(ownSize_ > 0)) ownSize_ = camera->orthographicSize();
  fittedScreen_ = screen();
  const float aspect = camera->aspect();
  if (aspect > kPortrait) return;
  camera->setOrthographicSize(
      fittedSize(expectedFieldWidth, aspect, camera->pixelWidth(), camera->pixelHeight(), camera->orthographicSize()));
  qv::logDetailLine("Adjusted");
}
