#pragma once
// The how-to-play pages over the pause panel: nine pictures, each with its heading and a line or two
// saying the rule, paged with next and previous; the counter shows "1/9" to "9/9".

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <array>
#include <string>

namespace qv {
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv

class HowtoPlay : public qv::Component {
 public:
  /// How many pages the guide has.
  static constexpr int kPages = 9;

  /// Shows the current page's picture.
  qv::UiImage* imgSlide = nullptr;
  /// The page counter.
  qv::UiLabel* text = nullptr;
  /// The previous-page button.
  qv::SceneObject* butPrevious = nullptr;
  /// The next-page button.
  qv::SceneObject* butNext = nullptr;
  /// The page pictures, in order.
  qv::Sprite tut1, tut2, tut3, tut4, tut5, tut6, tut7, tut8, tut9;
  /// The current page, 1 to 9.
  int state = 1;
  /// Each page's heading, shown over its picture.
  qv::UiLabel* txtTitle = nullptr;
  /// Each page's rule, shown under its picture.
  qv::UiLabel* txtCaption = nullptr;
  /// The headings, page 1 first.
  std::array<std::string, kPages> titles;
  /// The rules, page 1 first.
  std::array<std::string, kPages> captions;

  /// One page on; on the last page only the click plays.
  void ButNext();
  /// One page back; on the first page only the click plays.
  void ButPrevious();
  /// Back to the pause panel.
  void ButClose();

  /// Opens on the first page.
  void onEnabled() override;

 private:
  /// Shows page `state`: its picture, counter, heading and rule.
  void showPage();
  const qv::Sprite& picture(int page) const;
};
