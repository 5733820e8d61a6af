/*
 * Caches the object's RectTransform once a lookup finds one, retrying until then, and has the UI
 * system drop the element when disabled.
 */
#include "platform/ui/UiBehaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qv {

RectTransform* UiBehaviour::rectTransform() const {
  if (!rect_) rect_ = object().getComponent<RectTransform>();
  return rect_;
}

void UiBehaviour::onDisabled() {
  if (auto* ui = engine().system<UiSystem>()) ui->forget(*this);
}

}  // namespace qv
