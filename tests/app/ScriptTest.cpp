#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

struct ParseCase {
  const char* text;
  const char* error;
};

class ScriptParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParseTest, AMalformedLineIsReportedWithItsFileAndLine) {
  Script script;
  std::string error;
  EXPECT_FALSE(script.parse(GetParam().text, "play.txt", error));
  EXPECT_EQ(error, GetParam().error);
  // A failed parse leaves no commands behind, not even good ones: in the case "2 back" then "1
  // dump", the first line is valid and the list is still empty.
  EXPECT_TRUE(script.commands().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptParseTest,
    testing::Values(ParseCase{"0 jump", "play.txt:1: unknown command 'jump'"},
                    ParseCase{"# warm up\n\nsoon down 1 2", "play.txt:3: expected a time in seconds, found 'soon'"},
                    ParseCase{"1", "play.txt:1: a time needs a command after it"},
                    ParseCase{"-1 dump", "play.txt:1: time -1 is negative"},
                    ParseCase{"1 down 1", "play.txt:1: 'down' takes X and Y"},
                    ParseCase{"1 drag 1 y", "play.txt:1: 'drag': Y 'y' is not a number"},
                    ParseCase{"8 up 1e39 1", "play.txt:1: 'up': X '1e39' is out of range"},
                    ParseCase{"1 slider 1.5", "play.txt:1: 'slider': value 1.5 is outside 0 to 1"},
                    ParseCase{"1 slider-down", "play.txt:1: 'slider-down' takes one value from 0 to 1"},
                    ParseCase{"1 click", "play.txt:1: 'click' takes one object name"},
                    ParseCase{"1 quit now", "play.txt:1: 'quit' takes no arguments"},
                    ParseCase{"2 back\n1 dump", "play.txt:2: time 1 comes before the previous line's 2"}),
    [](const testing::TestParamInfo<ParseCase>& row) { return test::caseName(row.index, row.param.text); });

TEST(ScriptParseTest, ReadsCommandsAndSkipsCommentsAndBlankLines) {
  Script script;
  std::string error;
  // The text mixes in what the parser must tolerate: a comment line, a comment behind a command, a
  // blank line, a leading space and a carriage return. Three of its five lines are commands.
  ASSERT_TRUE(script.parse("# aim and fire\n0 down 1.5 -2  # press\n\n 0.5 slider-down 0.25\r\n1 click ButtonNext\n",
                           "play.txt", error))
      << error;
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].verb, ScriptVerb::down);
  EXPECT_EQ(c[0].point, (Vec2{1.5f, -2}));
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].verb, ScriptVerb::sliderDown);
  EXPECT_DOUBLE_EQ(c[1].time, 0.5);
  EXPECT_FLOAT_EQ(c[1].value, 0.25f);
  EXPECT_EQ(c[2].name, "ButtonNext");
}

TEST(ScriptParseTest, AMissingFileIsAnError) {
  Script script;
  std::string error;
  EXPECT_FALSE(script.load("/nonexistent/play.txt", error));
  EXPECT_EQ(error, "/nonexistent/play.txt: cannot be read");
}

TEST(ScriptParseTest, AnEndlessOrUnreadableFileIsAnErrorNotAnAbort) {
  TempDir dir;
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: is larger than " + std::to_string(Script::kMaxBytes) + " bytes"},
      {dir.path(), dir.path().string() + ": cannot be read: it is a folder"},
  };
  for (const auto& [file, message] : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(script.load(file, error)) << file;
    EXPECT_EQ(error, message);
  }
}

TEST(ScriptBinaryTest, AMalformedScriptStopsTheRunBeforeItStarts) {
  TempDir dir;
  const std::string file = (dir.path() / "play.txt").string();
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(file) << "0 dump\n0.5 jump\n";
  const auto result = runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "60", "--data-dir",
                                                    (dir.path() / "data").string(), "--script", file});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, file + ":2: unknown command 'jump'\n");
  EXPECT_EQ(result.out, "");
}

TEST(ScriptBinaryTest, DumpPrintsTheStateLineAtItsTime) {
  TempDir dir;
  const std::string file = (dir.path() / "play.txt").string();
  std::ofstream(file) << "0.5 dump\n1 quit\n";
  // The 600 frames are only an upper limit; the script's quit ends the run at 1 s, and the dump at
  // 0.5 s falls on frame 30.
  const auto result = runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "600", "--data-dir",
                                                    (dir.path() / "data").string(), "--script", file});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto state = nlohmann::json::parse(result.out);  // one line: the run quit at 1 s
  EXPECT_EQ(state["frame"], 30);
  EXPECT_TRUE(state["panels"].is_array());
}

class ScriptRunTest : public testing::Test {
 protected:
  // Parses the text and gives the engine a runner that prints its dumps to `out`. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void play(const char* text) {
    Script script;
    std::string error;
    ASSERT_TRUE(script.parse(text, "play.txt", error)) << error;
    ui.engine().addSystem(std::make_unique<ScriptRunner>(std::move(script), out));
  }

  UiFixture ui;
  std::ostringstream out;
};

Button& addButton(UiFixture& ui, const char* name, Vec2 at) {
  SceneObject& object = ui.element(name, at, {200, 100});
  object.addComponent<UiImage>();
  return object.addComponent<Button>();
}

TEST_F(ScriptRunTest, ClickOnAMissingOrLockedButtonLogsAndTheScriptGoesOn) {
  int okClicks = 0, lockedClicks = 0;
  addButton(ui, "ButtonNext", {540, 300}).onClick.subscribe([&] { ++okClicks; });
  Button& locked = addButton(ui, "Level7", {540, 600});
  locked.setInteractable(false);
  locked.onClick.subscribe([&] { ++lockedClicks; });
  ui.element("Decoration", {540, 900}, {100, 100});
  // The three clicks that cannot work come first, so the one counted at 0.05 s, frame 3, proves
  // that the script went on after them.
  play("0 click Nope\n0 click Level7\n0 click Decoration\n0.05 click ButtonNext\n");
  // Capturing starts before the step, because the messages are logged when the commands run, not
  // when they are parsed.
  LogCapture logs;
  ui.step(5);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(lockedClicks, 0);
  EXPECT_TRUE(logs.contains("play.txt:1: click Nope: no active object of that name"));
  EXPECT_TRUE(logs.contains("play.txt:2: click Level7: the button is not interactable"));
  EXPECT_TRUE(logs.contains("play.txt:3: click Decoration: the object has no button"));
}

TEST_F(ScriptRunTest, CommandsRunAtTheirUnscaledTime) {
  play("0 dump\n0.5 dump\n0.5 quit\n");
  ui.engine().time().setTimeScale(0);  // the script goes on through a pause
  ui.step();
  // The comma after the 1 keeps frame 10 and the like from matching.
  EXPECT_NE(out.str().find("\"frame\":1,"), std::string::npos) << out.str();
  // Now 1 + 28 = 29 frames have passed, about 0.483 s, just short of 0.5. The next step makes
  // frame 30, where both the dump and the quit are due.
  ui.step(28);
  EXPECT_FALSE(ui.engine().quitRequested());
  ui.step();
  EXPECT_TRUE(ui.engine().quitRequested());
  std::istringstream lines(out.str());
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_NE(second.find("\"frame\":30"), std::string::npos) << out.str();
}

TEST_F(ScriptRunTest, PointerCommandsReachTheMarkedAreaAtTheirWorldPoints) {
  SceneObject& cameraObject = ui.engine().createObject("Main Camera");
  cameraObject.addComponent<Camera>().setOrthographicSize(5);
  auto& area = ui.element("TouchArea", {540, 960}, {1080, 1920}).addComponent<PointerArea>();
  // Pointer commands name no object, so the area that is to receive them must be marked.
  area.setScriptTarget(true);
  std::vector<std::string> events;
  std::vector<Vec2> worlds;
  // Builds a handler for one event. It copies `what`, since that parameter is gone by the time the
  // event fires, and refers to the test's own variables, which outlive the steps.
  const auto record = [&](const char* what) {
    return [&, what] {
      events.emplace_back(what);
      worlds.push_back(area.pointer().world);
      EXPECT_EQ(area.pointer().pointerId, ScriptRunner::kPointerId);
    };
  };
  area.onPointerDown.subscribe(record("down"));
  area.onPointerDrag.subscribe(record("drag"));
  area.onPointerUp.subscribe(record("up"));
  area.onPointerExit.subscribe(record("exit"));
  play("0 down 1 2\n0.1 drag 1 -1\n0.2 exit\n0.3 up -2 -1\n");
  ui.step(30);
  ASSERT_EQ(events, (std::vector<std::string>{"down", "drag", "exit", "up"}));
  EXPECT_NEAR(worlds[0].x, 1, 1e-4);
  EXPECT_NEAR(worlds[0].y, 2, 1e-4);
  EXPECT_NEAR(worlds[1].y, -1, 1e-4);
  // The exit command carries no point, so worlds[2] is left unchecked and the release is found at
  // index 3.
  EXPECT_NEAR(worlds[3].x, -2, 1e-4);
}

TEST_F(ScriptRunTest, SliderCommandsPressMoveAndReleaseTheMarkedSlider) {
  auto& slider = ui.element("slider", {540, 200}, {1000, 60}).addComponent<Slider>();
  slider.setScriptTarget(true);
  float atDown = -1;
  int ups = 0;
  // Reads the value inside the press event, which shows that the slider has already moved to 0.3
  // when its listeners are told.
  slider.onPointerDown.subscribe([&] { atDown = slider.value(); });
  slider.onPointerUp.subscribe([&] { ++ups; });
  play("0 slider-down 0.3\n0.1 slider 0.6\n0.2 slider-up\n0.3 slider-up\n");
  LogCapture logs;
  ui.step(30);
  EXPECT_FLOAT_EQ(atDown, 0.3f);
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  // The second slider-up finds the slider released: it is logged and raises no further event, so
  // the count stays at 1.
  EXPECT_EQ(ups, 1);
  EXPECT_TRUE(logs.contains("play.txt:4: slider-up: slider \"slider\" is not pressed"));
}

TEST_F(ScriptRunTest, BackPressesTheBackKeyForOneFrame) {
  // Counts the frames in which the back key reads as pressed, adding 1 for each.
  struct BackProbe : Component {
    int seen = 0;
    void onUpdate() override { seen += engine().system<Input>()->backKeyDown(); }
  };
  auto& probe = ui.engine().createObject("Probe").addComponent<BackProbe>();
  play("0.1 back\n");
  // The command is due at 0.1 s, frame 6; a key that stayed down would go on counting through the
  // remaining 24 frames.
  ui.step(30);
  EXPECT_EQ(probe.seen, 1);
}

}  // namespace
}  // namespace qv::test
