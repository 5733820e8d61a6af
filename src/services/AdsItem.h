#pragma once
// One tile of the promotion panel: shows its feed entry's picture once it has arrived and opens the
// entry's store link when tapped.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class SceneObject;
class UiImage;
class UiLabel;
class UrlOpener;
}  // namespace qv
struct AdsItemType1;

class AdsItem : public qv::Component {
 public:
  /// The spinner shown while the picture loads.
  qv::SceneObject* Loading = nullptr;
  /// The download badge, shown once the tile is filled.
  qv::UiImage* download = nullptr;
  /// The app's picture.
  qv::UiImage* AppImage = nullptr;
  /// The link a tap opens; empty (taps ignored) until filled, and for a link that may not open.
  std::string AppStoreUrl;
  /// The app's name; the game leaves it empty.
  qv::UiLabel* AppTitle = nullptr;
  /// A line about the app; the game leaves it empty.
  qv::UiLabel* AppDescription = nullptr;
  /// Which feed entry: 0 the big one, 1 and 2 the first and second small ones, 3 the more-apps one.
  int imageindex = 0;
  /// The entry's picture is shown.
  bool isLoaded = false;
  /// Nothing left to do.
  bool isdone = false;

  /// Finds the run's URL opener.
  void onCreated() override;
  /// Fills the tile once its entry's picture has arrived, then hides the spinner.
  void onUpdate() override;
  /// Opens the tile's link and reports the tap.
  void ImageClick();

 private:
  void fill(const AdsItemType1& entry);

  const qv::UrlOpener* opener_ = nullptr;
};
