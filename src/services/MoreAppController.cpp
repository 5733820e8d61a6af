#include "services/MoreAppController.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WebUrl.h"
#include "platform/render/PictureBytes.h"
#include "platform/render/RenderSystem.h"
#include "services/Analytics.h"
#include "services/Parse.h"

#include <algorithm>
#include <optional>
#include <utility>

MoreAppController* MoreAppController::instance = nullptr;
bool MoreAppController::isShowing = false;

namespace {

// A pointer left from an earlier run would make onCreated destroy the new run's controller.
qv::ResetOnNewRun resetInstance{[] {
  MoreAppController::instance = nullptr;
  MoreAppController::isShowing = false;
}};

constexpr std::size_t kLoggedChars = 100;

qv::HttpLimits feedLimits() {
  qv::HttpLimits limits;
  limits.maxBodyBytes = Parse::kMaxBytes;
  return limits;
}

qv::HttpLimits pictureLimits() {
  qv::HttpLimits limits;
  limits.maxBodyBytes = MoreAppController::kMaxPictureBytes;
  return limits;
}

// kFeedPath begins with a slash, so "host//" has to become "host" for the joined address to hold a
// single one there.
std::string withoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

qv::DownloadCache pictureCache(const qv::Engine& engine) {
  qv::DownloadCacheOptions options;
  options.folder = engine.config().dataDir / "moreapp-pictures";
  options.maxBytes = MoreAppController::kMaxPictureBytes;
  return qv::DownloadCache(std::move(options));
}

}  // namespace

void MoreAppController::onCreated() {
  if (instance && instance != this) {
    engine().destroy(object());
    return;
  }
  instance = this;
  engine().keepAcrossScenes(object());
  decoder_.setLockstep(engine().config().lockstep);
  http_ = engine().system<qv::HttpClient>();
  render_ = engine().system<qv::RenderSystem>();
}

void MoreAppController::onSceneStart() {
  if (instance == this) startRoutine(loadFeed());
}

void MoreAppController::onUpdate() {
  // The result stays in `delivered_` until the LoadPicture routine waiting for its id takes it
  // out.
  if (std::optional<qv::DecodedPicture> done = decoder_.poll()) delivered_.push_back(std::move(*done));
}

void MoreAppController::onDestroyed() {
  if (render_) {
    for (const qv::TextureHandle texture : textures_) render_->textures().release(texture);
  }
  textures_.clear();
  if (instance == this) {
    instance = nullptr;
    isShowing = false;
  }
}

qv::Routine MoreAppController::loadFeed() {
  const auto* settings = engine().system<qv::AppSettings>();
  if (!http_ || !settings) co_return;
  AppID = settings->values().getString("appId", AppID);
  const std::string address = withoutTrailingSlash(settings->values().getString("promotionServerUrl", "")) + kFeedPath;

  std::optional<qv::HttpResponse> answer;
  const qv::HttpRequest request = http_->postForm(
      address, {{"appId", AppID}}, [&answer](qv::HttpResponse&& response) { answer = std::move(response); },
      feedLimits());
  const auto arrived = [&answer] { return answer.has_value(); };
  co_await qv::WaitUntil{arrived};

  if (!answer->ok) {
    qv::logAs(answer->failureKind(), "Load moreapp failed: ", qv::printableUrl(answer->error, kLoggedChars));
    isLoaded = false;
    co_return;
  }
  adsinfo = Parse::GetAdsInfo(answer->body);
  invoke(0.5f, [this] { LoadSprite(); });
  isLoaded = true;
}

void MoreAppController::LoadSprite() {
  // Only what a tile shows is downloaded: the big entry, the first two small ones and the more-apps one.
  for (int index = 0; index < 4; ++index) {
    if (AdsItemType1* entry = entryAt(index)) startRoutine(loadPicture(*entry));
  }
}

qv::Routine MoreAppController::loadPicture(AdsItemType1& item) {
  if (item.imageUrl.empty() || !http_ || !render_) co_return;
  const std::string shown = qv::printableUrl(item.imageUrl, kLoggedChars);
  const qv::DownloadCache cache = pictureCache(engine());

  std::optional<std::string> bytes = cache.read(item.imageUrl);
  const bool fromCache = bytes.has_value();
  if (!fromCache) {
    std::optional<qv::HttpResponse> answer;
    const qv::HttpRequest request = http_->get(
        item.imageUrl, [&answer](qv::HttpResponse&& response) { answer = std::move(response); }, pictureLimits());
    const auto arrived = [&answer] { return answer.has_value(); };
    co_await qv::WaitUntil{arrived};
    if (!answer->ok) {
      qv::logAs(answer->failureKind(), "moreapp picture '", shown,
                "': ", qv::printableUrl(answer->error, kLoggedChars));
      co_return;
    }
    bytes = std::move(answer->body);
  }

  // The header is read before any decoding, so a huge or foreign picture costs nothing.
  const std::optional<qv::PictureHeader> header = qv::PictureBytes::inspect(*bytes);
  if (!header) {
    qv::log("moreapp picture '", shown, "': neither PNG nor JPEG");
    co_return;
  }
  if (header->width > kMaxPictureSide || header->height > kMaxPictureSide) {
    qv::log("moreapp picture '", shown, "': ", header->width, "x", header->height, " is larger than ", kMaxPictureSide,
            "x", kMaxPictureSide);
    co_return;
  }
  const std::uint64_t id = nextPicture_++;
  if (!decoder_.submit(std::move(*bytes), id)) {
    qv::log("moreapp picture '", shown, "': no room to decode it");
    co_return;
  }
  const auto decoded = [this, id] {
    return std::ranges::find(delivered_, id, &qv::DecodedPicture::id) != delivered_.end();
  };
  co_await qv::WaitUntil{decoded};
  const auto found = std::ranges::find(delivered_, id, &qv::DecodedPicture::id);
  qv::DecodedPicture done = std::move(*found);
  delivered_.erase(found);
  qv::Image& picture = done.image;
  if (picture.empty() || picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide) {
    qv::log("moreapp picture '", shown, "': does not decode within ", kMaxPictureSide, "x", kMaxPictureSide,
            done.failure.empty() ? "" : ": ", done.failure);
    co_return;
  }
  if (!fromCache) cache.write(item.imageUrl, done.bytes);
  const qv::TextureHandle texture = render_->textures().add(std::move(picture));
  textures_.push_back(texture);
  item.sprite = render_->textures().sprite(texture);
}

AdsItemType1* MoreAppController::entryAt(int imageindex) {
  Smart_more_app& smart = adsinfo.smart_more_app;
  switch (imageindex) {
    case 0: return smart.big_ad ? &*smart.big_ad : nullptr;
    case 1:
    case 2:
      return static_cast<std::size_t>(imageindex) <= smart.small_ad.size() ? &smart.small_ad[imageindex - 1] : nullptr;
    case 3: return adsinfo.more_app ? &*adsinfo.more_app : nullptr;
    default: return nullptr;
  }
}

const AdsItemType1* MoreAppController::entryFor(int imageindex) const {
  return const_cast<MoreAppController*>(this)->entryAt(imageindex);
}

bool MoreAppController::hasPictureAddress() const {
  for (int index = 0; index < 4; ++index) {
    const AdsItemType1* entry = entryFor(index);
    if (entry && qv::isWebUrl(entry->imageUrl)) return true;
  }
  return false;
}

bool MoreAppController::ShowSmartMoreApp() {
  MoreAppController* self = instance;
  // Without a picture to fetch the panel would only hold spinners.
  if (!self || !self->isLoaded || !self->SmartMoreApp || !self->hasPictureAddress()) return false;
  if (isShowing) return true;
  self->SmartMoreApp->setActive(true);
  isShowing = true;
  Analytics::logEvent("show_more_app");
  return true;
}

void MoreAppController::HideSmartMoreApp() {
  if (!isShowing) return;
  isShowing = false;
  if (instance && instance->SmartMoreApp) instance->SmartMoreApp->setActive(false);
  Analytics::logEvent("close_more_app");
}
