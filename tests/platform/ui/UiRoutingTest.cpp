#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace qv::test {
namespace {

// Where a full-screen panel is laid over the button, if anywhere; the other canvases get sort
// order 1 or -1.
enum class Cover { none, panelOnSameCanvas, panelOnHigherCanvas, panelOnLowerCanvas };

struct ClickCase {
  const char* name;
  // Needs at least two points: the first is pressed, the last released, and those between are
  // visited one per frame.
  std::vector<Vec2> path;  // down, moves, up
  Cover cover;
  bool interactable;
  int clicks;
};

class ButtonClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClickTest, ClicksOnlyForAPressAndReleaseOverIt) {
  const ClickCase& c = GetParam();
  UiFixture ui;
  SceneObject& object = ui.element("ButtonNext", {540, 960}, {400, 200});  // x 340..740, y 860..1060
  object.addComponent<UiImage>();
  auto& button = object.addComponent<Button>();
  button.setInteractable(c.interactable);
  int clicks = 0;
  // The handler holds `clicks` by reference, so the count is current after each step.
  button.onClick.subscribe([&] { ++clicks; });

  // The panel is created after the button, so on the same canvas it is the later sibling and lies
  // on top. On another canvas the sort order decides instead: 1 puts it above the button, -1
  // below.
  if (c.cover != Cover::none) {
    SceneObject* parent = &ui.canvas->object();
    if (c.cover != Cover::panelOnSameCanvas) {
      auto& other = ui.engine().createObject("OtherCanvas").addComponent<Canvas>();
      other.setSortOrder(c.cover == Cover::panelOnHigherCanvas ? 1 : -1);
      parent = &other.object();
    }
    SceneObject& panel = ui.element("panelPause", {540, 960}, {1080, 1920}, parent);
    panel.addComponent<Panel>();
    panel.addComponent<UiImage>().setRaycastTarget(true);
  }

  ui.down(c.path.front());
  ui.step();
  // Stops short of the last point, which belongs to the release. A two-point path skips the loop;
  // `leftAndCameBack`, with three, runs it once for (900, 300).
  for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
    ui.move(c.path[i]);
    ui.step();
  }
  // The move and the release go into the same frame, at the same point.
  ui.move(c.path.back());
  ui.up(c.path.back());
  ui.step();
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    testing::Values(ClickCase{"pressedAndReleasedOverIt", {{540, 960}, {560, 970}}, Cover::none, true, 1},
                    ClickCase{"releasedOutside", {{540, 960}, {900, 300}}, Cover::none, true, 0},
                    ClickCase{"pressedOutsideReleasedOverIt", {{900, 300}, {540, 960}}, Cover::none, true, 0},
                    ClickCase{"leftAndCameBack", {{540, 960}, {900, 300}, {550, 950}}, Cover::none, true, 1},
                    ClickCase{"notInteractable", {{540, 960}, {540, 960}}, Cover::none, false, 0},
                    ClickCase{"panelAbove", {{540, 960}, {540, 960}}, Cover::panelOnSameCanvas, true, 0},
                    ClickCase{"panelOnHigherCanvas", {{540, 960}, {540, 960}}, Cover::panelOnHigherCanvas, true, 0},
                    ClickCase{"panelOnLowerCanvas", {{540, 960}, {540, 960}}, Cover::panelOnLowerCanvas, true, 1}),
    [](const testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

TEST(UiRoutingTest, ActivePanelsAreListedInTheStateLine) {
  UiFixture ui;
  SceneObject& pause = ui.element("panelPause", {540, 960}, {1080, 1920});
  pause.addComponent<Panel>();
  SceneObject& end = ui.element("panelEndgame", {540, 960}, {1080, 1920});
  end.addComponent<Panel>();
  // An inactive panel drops out of the list, and activating it again brings it back.
  end.setActive(false);
  EXPECT_EQ(ui.engine().state().snapshot()["panels"], nlohmann::json({"panelPause"}));
  end.setActive(true);
  pause.setActive(false);
  EXPECT_EQ(ui.engine().state().snapshot()["panels"], nlohmann::json({"panelEndgame"}));
}

TEST(UiRoutingTest, SliderFollowsTheDragAndReportsDownAndUp) {
  UiFixture ui;
  auto& slider = ui.element("slider", {540, 500}, {1000, 60}).addComponent<Slider>();  // x 40..1040
  std::vector<float> changes;
  float valueAtDown = -1;
  int ups = 0;
  // Changes are kept in order, so the list shows the number of reports as well as their values.
  slider.onValueChanged.subscribe([&] { changes.push_back(slider.value()); });
  slider.onPointerDown.subscribe([&] { valueAtDown = slider.value(); });
  slider.onPointerUp.subscribe([&] { ++ups; });

  // (290 - 40) / 1000 = 0.25: the press alone already moves the slider, and the value is set by
  // the time the down handler runs.
  ui.down({290, 500});
  ui.step();
  EXPECT_FLOAT_EQ(valueAtDown, 0.25f);
  ui.move({790, 520});
  ui.step();
  ui.move({2000, 900});  // off the track and beyond its end: the value stops at 1
  ui.step();
  EXPECT_EQ(ups, 0);
  ui.up({2000, 900});
  ui.step();
  EXPECT_EQ(ups, 1);
  // One change for the press and one for each of the two moves; the release adds none. The middle
  // one is (790 - 40) / 1000 = 0.75.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_FLOAT_EQ(changes[0], 0.25f);
  EXPECT_FLOAT_EQ(changes[1], 0.75f);
  EXPECT_FLOAT_EQ(changes[2], 1.0f);
}

TEST(UiRoutingTest, ASliderHeldByOneFingerIgnoresTheOthers) {
  UiFixture ui;
  auto& slider = ui.element("slider", {540, 500}, {1000, 60}).addComponent<Slider>();  // x 40..1040
  int downs = 0;
  int ups = 0;
  slider.onPointerDown.subscribe([&] { ++downs; });
  slider.onPointerUp.subscribe([&] { ++ups; });

  ui.down({290, 500}, 1);
  ui.step();
  ui.down({790, 500}, 2);
  ui.step();
  ui.move({1000, 500}, 2);
  ui.step();
  ui.up({1000, 500}, 2);
  ui.step();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  EXPECT_TRUE(slider.pressed());
  ui.up({290, 500}, 1);
  ui.step();
  EXPECT_EQ(ups, 1);
}

TEST(UiRoutingTest, PointerAreaReportsExitWhenThePointerLeavesIt) {
  UiFixture ui;
  auto& area = ui.element("TouchArea", {540, 960}, {1080, 800}).addComponent<PointerArea>();  // y 560..1360
  std::vector<std::string> events;
  std::vector<int> ids;
  // Builds a handler that logs its label and the pointer's id. `what` is copied because it is a
  // parameter that is gone once `record` returns, while the lists and the area outlive the
  // handlers' use.
  const auto record = [&](const char* what) {
    return [&, what] {
      events.emplace_back(what);
      ids.push_back(area.pointer().pointerId);
    };
  };
  area.onPointerDown.subscribe(record("down"));
  area.onPointerDrag.subscribe(record("drag"));
  area.onPointerUp.subscribe(record("up"));
  area.onPointerExit.subscribe(record("exit"));

  // All five inputs are queued before one step, so their order within a single frame is tested
  // too.
  ui.down({540, 960}, 3);
  ui.move({540, 1000}, 3);
  ui.move({540, 1500}, 3);  // out of the area
  ui.move({540, 1600}, 3);
  ui.up({540, 1600}, 3);
  ui.step();
  // The move to 1500 crosses the edge at 1360 and gives the exit first, then its own drag. The
  // area keeps the pointer after that: 1600 is another drag, with no second exit, and the lift
  // still arrives as an up.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "drag", "exit", "drag", "drag", "up"}));
  EXPECT_EQ(ids, std::vector<int>(6, 3));
  EXPECT_FLOAT_EQ(area.pointer().canvas.y, 1600);
}

TEST(UiRoutingTest, LaterSiblingsTakeTheTouchAndNonTargetsLetItThrough) {
  UiFixture ui;
  auto& under = ui.element("Under", {540, 960}, {400, 400}).addComponent<PointerArea>();
  auto& over = ui.element("Over", {540, 960}, {200, 200}).addComponent<PointerArea>();
  ui.element("Decoration", {540, 960}, {400, 400}).addComponent<UiImage>();  // on top, catches nothing
  int underDowns = 0, overDowns = 0;
  under.onPointerDown.subscribe([&] { ++underDowns; });
  over.onPointerDown.subscribe([&] { ++overDowns; });

  // `Over` spans x 440 to 640 and `Under` 340 to 740, so 540 lies in both and 380 in `Under`
  // alone. Two pointer ids let both presses be held at once.
  ui.down({540, 960}, 1);  // inside both
  ui.down({380, 960}, 2);  // inside the lower one only
  ui.step();
  EXPECT_EQ(overDowns, 1);
  EXPECT_EQ(underDowns, 1);
}

}  // namespace
}  // namespace qv::test
