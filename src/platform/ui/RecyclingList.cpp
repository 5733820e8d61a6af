/*
 * Shows a long list through a small pool of row objects. build() sizes the scroll view's content
 * and creates the pool; from then on each scroll event runs refresh(), which places and refills
 * only the slots whose row changed. Before build() the setters just store their values; afterwards
 * they resize the content and force every slot to refill.
 */
#include "platform/ui/RecyclingList.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qv {

void RecyclingList::setRowCount(int count) {
  rowCount_ = std::max(0, count);
  if (!built()) return;
  sizeContent();
  refresh(true);
}

void RecyclingList::setRowHeight(float height) {
  // The height is a divisor in build() and refresh(), so it must stay above zero.
  rowHeight_ = height > 0 ? height : 1;
  if (!built()) return;
  sizeContent();
  refresh(true);
}

void RecyclingList::build() {
  if (built()) return;
  scroll_ = object().getComponent<ScrollView>();
  if (!scroll_ || !rowTemplate_) {
    log("RecyclingList on \"", object().name(), "\": needs a ScrollView and a row template");
    return;
  }
  if (!scroll_->content()) {
    SceneObject& content = engine().createObject("Content", &object());
    scroll_->setContent(&content.addComponent<RectTransform>());
  }
  sizeContent();
  const float view = scroll_->rectTransform() ? scroll_->rectTransform()->currentSize().y : 0;
  // The extra row covers a view that starts part-way through a row: a view of 250 with rows of 100
  // gives 3 + 1 = 4.
  const int count = std::max(1, static_cast<int>(std::ceil(view / rowHeight_)) + 1);
  SceneObject& content = scroll_->content()->object();
  rows_.reserve(count);
  // INT_MIN marks a slot that has no row yet, so the first refresh places them all.
  shown_.assign(count, INT_MIN);
  for (int i = 0; i < count; ++i) {
    SceneObject& row = engine().instantiate(rowTemplate_, &content);
    if (!row.getComponent<RectTransform>()) row.addComponent<RectTransform>();
    rows_.push_back(&row);
  }
  scrolled_ = scroll_->onScrolled.subscribe([this] { refresh(false); });
  refresh(false);
}

void RecyclingList::sizeContent() {
  RectTransform& content = *scroll_->content();
  const float offset = scroll_->contentOffset();
  content.setAnchors({0, 0}, {1, 0});
  content.setPivot({0.5f, 0});
  content.setSizeDelta({0, rowCount_ * rowHeight_});
  // Writing the old offset back keeps the scroll position. This raises no onScrolled, so callers
  // refresh the rows themselves.
  content.setAnchoredPosition({0, -offset});
}

float RecyclingList::contentOffset() const { return scroll_ ? scroll_->contentOffset() : 0; }

void RecyclingList::setContentOffset(float offset) {
  if (!scroll_) {
    log("RecyclingList on \"", object().name(), "\": scrolled before its rows exist");
    return;
  }
  scroll_->setContentOffset(offset);
}

int RecyclingList::indexOf(const SceneObject& row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // A slot can stand at an index outside the list, with its object hidden; that counts as no
    // row.
    if (rows_[i] == &row) return shown_[i] >= 0 && shown_[i] < rowCount_ ? shown_[i] : -1;
  }
  return -1;
}

void RecyclingList::refresh(bool force) {
  const int slots = static_cast<int>(rows_.size());
  if (slots == 0) return;
  const int first = static_cast<int>(std::floor(contentOffset() / rowHeight_));
  for (int r = first; r < first + slots; ++r) {
    // A row keeps its slot while it stays in the window, so scrolling by one row reassigns one
    // slot. Adding slots keeps negative rows in range: with 4 slots, row -1 gives (-1 + 4) % 4 =
    // 3.
    const int slot = ((r % slots) + slots) % slots;
    if (!force && shown_[slot] == r) continue;
    shown_[slot] = r;
    place(*rows_[slot], r);
  }
}

void RecyclingList::place(SceneObject& row, int index) {
  if (index < 0 || index >= rowCount_) {
    row.setActive(false);
    return;
  }
  auto& rect = *row.getComponent<RectTransform>();
  // Only the vertical placement is set; the horizontal anchors, pivot, size and offset stay as the
  // template has them.
  rect.setAnchors({rect.anchorMin().x, 0}, {rect.anchorMax().x, 0});
  rect.setPivot({rect.pivot().x, 0});
  rect.setSizeDelta({rect.sizeDelta().x, rowHeight_});
  rect.setAnchoredPosition({rect.anchoredPosition().x, index * rowHeight_});
  row.setActive(true);
  if (refill_) refill_(row, index);
}

void RecyclingList::onDestroyed() {
  // The subscribed handler captures this, so it must not outlive the list.
  if (scroll_ && scrolled_) scroll_->onScrolled.unsubscribe(scrolled_);
}

}  // namespace qv
