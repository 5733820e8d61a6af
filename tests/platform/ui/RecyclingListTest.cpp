/*
 * Checks that a scrolling list serves many rows with a few reused objects, and that a scroll view
 * tells drags from clicks and clips touches. The list tests log each refill as a pair of row
 * object and index, then move the content offset and compare the log, the row positions and which
 * rows are hidden. The scroll view tests push pointer events at a button inside the view and count
 * its clicks.
 */
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qv::test {
namespace {

using Refills = std::vector<std::pair<SceneObject*, int>>;

// A 350-high view (y 785..1135) over `rows` rows of 100: five row objects.
struct ListScene {
  // Template, count, height and refill callback are all set before the first step, because that
  // step builds the rows from them. Five objects suffice: 350 / 100 needs four, and a view that
  // starts partway through a row can touch a fifth.
  explicit ListScene(int rows) {
    SceneObject& object = ui.element("LevelList", {540, 960}, {1000, 350});
    scroll = &object.addComponent<ScrollView>();
    list = &object.addComponent<RecyclingList>();
    list->setRowTemplate([](Engine& e) -> SceneObject& {
      SceneObject& row = e.createObject("Row");
      row.addComponent<RectTransform>().stretch();
      return row;
    });
    list->setRowCount(rows);
    list->setRowHeight(100);
    list->setRefill([this](SceneObject& row, int index) { refills.emplace_back(&row, index); });
    ui.step();  // scene start builds the rows
  }
  // A slot is a place in the object pool, not a list index; the two part ways once the list
  // scrolls.
  SceneObject* row(int slot) const { return list->rowObjects()[slot]; }
  float rowBottom(int slot) {
    // Layout runs first so that the rectangle reflects the latest offset.
    ui.ui->layout();
    return row(slot)->getComponent<RectTransform>()->canvasRect().y;
  }

  UiFixture ui;
  ScrollView* scroll = nullptr;
  RecyclingList* list = nullptr;
  Refills refills;
};

TEST(RecyclingListTest, FillsRowsFromZeroOnCreation) {
  ListScene scene(20);
  ASSERT_EQ(scene.list->rowObjects().size(), 5u);
  Refills expected;
  for (int i = 0; i < 5; ++i) expected.emplace_back(scene.row(i), i);
  EXPECT_EQ(scene.refills, expected);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(scene.rowBottom(i), 785 + 100 * i);
}

TEST(RecyclingListTest, HandsAScrolledOutRowItsNewIndexAndRefillsOnlyThose) {
  ListScene scene(20);
  // Drops the five refills from creation, so that only those caused by scrolling are compared.
  scene.refills.clear();
  scene.list->setContentOffset(250);  // rows 2..6 in view
  // Rows 0 and 1 left the range, and their objects take 5 and 6. Objects 2, 3 and 4 keep their
  // rows and must not be refilled.
  EXPECT_EQ(scene.refills, (Refills{{scene.row(0), 5}, {scene.row(1), 6}}));
  EXPECT_EQ(scene.list->indexOf(*scene.row(0)), 5);
  // A positive offset moves the content down: row 5 stands 5 rows up, less the offset.
  EXPECT_FLOAT_EQ(scene.rowBottom(0), 785 + 500 - 250);
  EXPECT_FLOAT_EQ(scene.rowBottom(2), 785 + 200 - 250);
}

TEST(RecyclingListTest, HidesRowsOutOfRangeAndSettlesBackIntoRange) {
  ListScene scene(20);
  scene.refills.clear();
  scene.list->setContentOffset(-100);  // content up by a row: row -1 would show at the bottom
  EXPECT_FALSE(scene.row(4)->activeSelf());
  // The range is now -1..3, so the object that held row 4 stands for row -1, which does not exist:
  // it is hidden and not refilled.
  EXPECT_EQ(scene.list->indexOf(*scene.row(4)), -1);
  EXPECT_TRUE(scene.refills.empty());  // rows 0..3 keep their objects
  scene.ui.step(60);
  EXPECT_FLOAT_EQ(scene.list->contentOffset(), 0);
  EXPECT_TRUE(scene.row(4)->activeSelf());
  // The object lost its index while hidden, so it is filled again although it showed row 4 before.
  EXPECT_EQ(scene.refills, (Refills{{scene.row(4), 4}}));
}

TEST(RecyclingListTest, ShortListHidesTheSpareRows) {
  ListScene scene(3);
  // Only the three real rows reach the refill callback, so it never sees an index past the end.
  EXPECT_EQ(scene.refills.size(), 3u);
  EXPECT_TRUE(scene.row(2)->activeSelf());
  EXPECT_FALSE(scene.row(3)->activeSelf());
  EXPECT_FALSE(scene.row(4)->activeSelf());
}

struct DragCase {
  const char* name;
  float moveBy;  // reference pixels, downwards
  int clicks;
};

class ScrollDragTest : public testing::TestWithParam<DragCase> {};

TEST_P(ScrollDragTest, ADragPastTheThresholdScrollsInsteadOfClicking) {
  const DragCase& c = GetParam();
  UiFixture ui;
  SceneObject& view = ui.element("View", {540, 960}, {1000, 350});
  auto& scroll = view.addComponent<ScrollView>();
  SceneObject& content = ui.engine().createObject("Content", &view);
  auto& rect = content.addComponent<RectTransform>();
  // Anchored and pivoted at the bottom, the content starts at the view's lower edge, y 785, and
  // its 2000 units leave plenty to scroll in the 350-high view.
  rect.setAnchors({0, 0}, {1, 0});
  rect.setPivot({0.5f, 0});
  rect.setSizeDelta({0, 2000});
  scroll.setContent(&rect);
  SceneObject& buttonObject = ui.element("Level1", {500, 100}, {200, 100}, &content);  // canvas y 835..935
  buttonObject.addComponent<UiImage>();
  int clicks = 0;
  buttonObject.addComponent<Button>().onClick.subscribe([&] { ++clicks; });

  ui.down({540, 880});
  ui.step();
  // Canvas y points up, so moving down subtracts: the drag of 60 ends at y 820, still inside the
  // view, and the wobble of 4 at 876, still on the button.
  ui.move({540, 880 - c.moveBy});
  ui.step();
  ui.up({540, 880 - c.moveBy});
  ui.step();
  EXPECT_EQ(clicks, c.clicks);
  if (c.clicks == 0) {
    EXPECT_GT(scroll.contentOffset(), 0);  // the content followed the finger down
  }
}

// The drag threshold has to lie between these two distances for both cases to hold.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollDragTest,
                         testing::Values(DragCase{"smallWobbleStillClicks", 4, 1}, DragCase{"dragScrolls", 60, 0}),
                         [](const testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST(ScrollViewTest, ClipsChildrenForTouches) {
  UiFixture ui;
  SceneObject& view = ui.element("View", {540, 960}, {1000, 350});  // y 785..1135
  view.addComponent<ScrollView>();
  SceneObject& buttonObject = ui.element("Level1", {500, 175}, {200, 600}, &view);  // reaches y 660..1260
  buttonObject.addComponent<UiImage>();
  int clicks = 0;
  buttonObject.addComponent<Button>().onClick.subscribe([&] { ++clicks; });
  // Press and release are pushed together here, so a single step delivers both.
  ui.down({540, 700});  // on the button, but outside the viewport
  ui.up({540, 700});
  ui.step();
  EXPECT_EQ(clicks, 0);
  // The same button clicks at y 900, so it was the clipping at 785 that stopped the touch at 700.
  ui.down({540, 900});
  ui.up({540, 900});
  ui.step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qv::test
