#include "services/AdsItem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebUrl.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "services/AdsInfo.h"
#include "services/Analytics.h"
#include "services/MoreAppController.h"

namespace {

// The middle of the picture in the shape of its frame, so it fills the tile without being stretched.
qv::Sprite cropped(qv::Sprite sprite, qv::Vec2 frame) {
  // Without positive sizes there is no ratio to compute, and a zero height would divide by zero;
  // the picture then stays whole.
  if (sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0 || frame.x <= 0 || frame.y <= 0) return sprite;
  const float picture = static_cast<float>(sprite.pixelWidth) / static_cast<float>(sprite.pixelHeight);
  const float wanted = frame.x / frame.y;
  if (picture > wanted) {
    // A 200x100 picture in a square frame has ratios 2 and 1, so a quarter of the uv width goes
    // from both sides: 0..1 becomes 0.25..0.75.
    const float cut = 0.5f * (1 - wanted / picture) * (sprite.uv.u1 - sprite.uv.u0);
    sprite.uv.u0 += cut;
    sprite.uv.u1 -= cut;
  } else {
    const float cut = 0.5f * (1 - picture / wanted) * (sprite.uv.v1 - sprite.uv.v0);
    sprite.uv.v0 += cut;
    sprite.uv.v1 -= cut;
  }
  return sprite;
}

}  // namespace

void AdsItem::onCreated() { opener_ = engine().system<qv::UrlOpener>(); }

void AdsItem::onUpdate() {
  if (isdone) return;
  if (!isLoaded && MoreAppController::instance) {
    const AdsItemType1* entry = MoreAppController::instance->entryFor(imageindex);
    if (entry && entry->sprite) fill(*entry);
  }
  if (isLoaded) {
    if (Loading) Loading->setActive(false);
    isdone = true;
  }
}

void AdsItem::fill(const AdsItemType1& entry) {
  isLoaded = true;
  if (AppImage) {
    const auto* frame = AppImage->object().getComponent<qv::RectTransform>();
    AppImage->setSprite(frame ? cropped(*entry.sprite, frame->currentSize()) : *entry.sprite);
    AppImage->setColor({1, 1, 1, 1});
  }
  if (download) download->object().setActive(true);
  // A link that may not open (script, local files, ...) leaves the tile deaf to taps.
  if (opener_ && !opener_->resolve(entry.storeUrl).empty()) {
    AppStoreUrl = entry.storeUrl;
  } else if (!entry.storeUrl.empty()) {
    qv::log("moreapp tile ", imageindex, ": link '", qv::printableUrl(entry.storeUrl, 100),
            "' refused: only http, https and market links open");
  }
}

void AdsItem::ImageClick() {
  if (AppStoreUrl.empty()) return;
  if (!opener_ || !opener_->open(AppStoreUrl)) return;
  Analytics::logEvent("click_more_app");
  Analytics::logEventText("click_more_app", "app_link", AppStoreUrl);
}
