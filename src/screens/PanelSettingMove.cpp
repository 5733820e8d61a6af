#include "screens/PanelSettingMove.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kSlide = 500;  // reference pixels
constexpr float kSpeed = 800;  // reference pixels a second

// `from` moved towards `to` by at most `step`.
qv::Vec2 moveTowards(qv::Vec2 from, qv::Vec2 to, float step) {
  const qv::Vec2 way = to - from;
  const float distance = way.length();
  if (distance <= step) return to;
  return from + way * (step / distance);
}
}  // namespace

qv::RectTransform* PanelSettingMove::rect() const { return object().getComponent<qv::RectTransform>(); }

void PanelSettingMove::onEnabled() {
  if (!rect()) return;
  posStart = rect()->anchoredPosition();
  target = {posStart.x - kSlide, posStart.y};
  startRoutine(slideTo(target, false));
}

// A panel hidden mid-slide or without the slide out opens again from the same place.
void PanelSettingMove::onDisabled() {
  if (rect()) rect()->setAnchoredPosition(posStart);
}

void PanelSettingMove::Move() {
  if (!rect()) return;
  stopAllRoutines();
  startRoutine(slideTo(posStart, true));
}

qv::Routine PanelSettingMove::slideTo(qv::Vec2 goal, bool hideAtGoal) {
  qv::RectTransform* card = rect();
  while (true) {
    co_await qv::NextFrame{};
    const qv::Vec2 at = moveTowards(card->anchoredPosition(), goal, kSpeed * engine().time().deltaTime());
    card->setAnchoredPosition(at);
    if (at == goal) break;
  }
  if (hideAtGoal && panelSetting) panelSetting->setActive(false);
}
