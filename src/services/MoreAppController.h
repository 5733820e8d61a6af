#pragma once
// The cross-promotion panel: once a run it fetches the promotion feed, downloads the pictures its four
// tiles show and opens the panel over the game when asked.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"
#include "platform/render/PictureDecoder.h"
#include "services/AdsInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {
class HttpClient;
class RenderSystem;
class SceneObject;
}  // namespace qv
class AdsItem;

class MoreAppController : public qv::Component {
 public:
  /// The first controller made; later copies destroy themselves.
  static MoreAppController* instance;
  /// Whether the panel is up.
  static bool isShowing;

  /// The path on the promotion server that answers the feed.
  static constexpr const char* kFeedPath = "/product/index.php/Global_advertise/get_android_ad";
  /// The largest picture taken, in bytes.
  static constexpr std::size_t kMaxPictureBytes = 1 << 20;
  /// The widest and tallest picture taken, in pixels, judged by its header before decoding.
  static constexpr int kMaxPictureSide = 1024;

  /// The panel.
  qv::SceneObject* SmartMoreApp = nullptr;
  /// This app as the promotion server knows it; setting "appId" replaces it at start.
  std::string AppID = "com.Drovik.Quintavel";
  /// The parsed feed.
  AdsInfo adsinfo;
  /// The panel's tiles.
  std::vector<AdsItem*> adsItems;
  /// The feed arrived and was read.
  bool isLoaded = false;

  /// Becomes the instance and survives scene loads, or destroys a later copy.
  void onCreated() override;
  /// Starts the feed loader, once a run.
  void onSceneStart() override;
  /// Takes in at most one decoded picture a frame, so the uploads of pictures decoded together spread out.
  void onUpdate() override;
  /// Gives back the pictures' textures and the instance.
  void onDestroyed() override;

  /// Opens the panel when the feed has arrived and names a picture; returns whether it is up.
  static bool ShowSmartMoreApp();
  /// Closes the panel; "close_more_app" goes out only when it was up.
  static void HideSmartMoreApp();
  /// Downloads the pictures of the entries the tiles show, all at once.
  void LoadSprite();
  /// The feed entry tile `imageindex` shows (0 big, 1 and 2 small, 3 more apps), or nullptr.
  const AdsItemType1* entryFor(int imageindex) const;
  /// Decodes the tiles' pictures off the main thread; tests wait on it.
  qv::PictureDecoder& pictureDecoder() { return decoder_; }

 private:
  qv::Routine loadFeed();
  qv::Routine loadPicture(AdsItemType1& item);
  bool hasPictureAddress() const;
  AdsItemType1* entryAt(int imageindex);

  qv::HttpClient* http_ = nullptr;  // the run's systems, found once when created
  qv::RenderSystem* render_ = nullptr;
  std::vector<qv::TextureHandle> textures_;
  qv::PictureDecoder decoder_{4};              // one picture for each tile
  std::vector<qv::DecodedPicture> delivered_;  // taken in, not yet claimed by their routine
  std::uint64_t nextPicture_ = 0;
};
