#pragma once
// A long vertical list that keeps only the row objects that fit in its scroll view plus one: row r sits
// r row heights above the content's bottom, and a row object that scrolls out at one end is moved to the
// other and refilled for its new index. Goes on the object of a ScrollView.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <functional>
#include <vector>

namespace qv {

class ScrollView;
class SceneObject;

class RecyclingList : public Component {
 public:
  /// Fills a row object for row `index` (0 is the bottom row).
  using Refill = std::function<void(SceneObject& row, int index)>;

  /// The template every row object is copied from.
  void setRowTemplate(Template rowTemplate) { rowTemplate_ = std::move(rowTemplate); }
  /// Called with a row object and its index when it is created and each time it is given a new index.
  void setRefill(Refill refill) { refill_ = std::move(refill); }
  /// How many rows the list has; changing it after the rows exist lays them out again.
  void setRowCount(int count);
  int rowCount() const { return rowCount_; }
  /// Height of one row in the scroll view's units.
  void setRowHeight(float height);
  float rowHeight() const { return rowHeight_; }

  /// Creates the row objects and fills them; does nothing the second time. Runs at scene start at the
  /// latest; call it earlier to scroll the list from another component's scene start.
  void build();
  bool built() const { return !rows_.empty(); }
  /// The scroll view's content offset: positive moves the content (and the rows) down.
  float contentOffset() const;
  void setContentOffset(float offset);
  /// The row objects, whatever rows they show.
  const std::vector<SceneObject*>& rowObjects() const { return rows_; }
  /// The row a row object shows, or -1 when it shows none.
  int indexOf(const SceneObject& row) const;

  void onSceneStart() override { build(); }
  void onDestroyed() override;

 private:
  void sizeContent();
  void refresh(bool force);
  void place(SceneObject& row, int index);

  Template rowTemplate_;
  Refill refill_;
  int rowCount_ = 0;
  float rowHeight_ = 100;
  ScrollView* scroll_ = nullptr;
  Event::Token scrolled_ = 0;
  std::vector<SceneObject*> rows_;
  std::vector<int> shown_;  // the row each row object stands at
};

}  // namespace qv
