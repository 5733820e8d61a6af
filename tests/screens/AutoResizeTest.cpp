// The camera fit: a screen narrower than 9:16 shows the field's full width, a wider one keeps the camera's
// own size, after its first 0.3 s the fit leaves the camera alone, and a screen that changes size later is
// fitted again.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "screens/AutoResize.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct ScreenCase {
  int width;
  int height;
  float factor;  // of expectedFieldWidth; 0: the camera keeps its own size
};

class AutoResizeScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AutoResizeScreens, NarrowScreensShowTheFieldsWidth) {
  const ScreenCase& c = GetParam();
  const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
  const float size = AutoResize::fittedSize(4.7f, aspect, static_cast<float>(c.width), static_cast<float>(c.height), 6);
  EXPECT_NEAR(size, c.factor > 0 ? 4.7f * c.factor : 6.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, AutoResizeScreens,
                         ::testing::Values(ScreenCase{1080, 2340, 2.1667f}, ScreenCase{1080, 1920, 1.7778f},
                                           ScreenCase{1536, 2048, 0}));

TEST(AutoResizeTest, FitsForThreeTenthsOfASecondAndThenLeavesTheCameraAlone) {
  GameHarness h;
  Camera* made = nullptr;
  h.loadScene(5, [&made](Engine& e) {
    SceneObject& object = e.createObject("Main Camera");
    made = &object.addComponent<Camera>();
    made->setOrthographicSize(5);
    auto& fit = object.addComponent<AutoResize>();
    fit.expectedFieldWidth = 3;
    fit.camera = made;
  });
  Camera& camera = *made;
  const float fitted = 3 * camera.pixelHeight() / camera.pixelWidth();
  EXPECT_NEAR(camera.orthographicSize(), fitted, 1e-4f) << "fitted at once";

  h.step(6);
  camera.setOrthographicSize(9);
  h.step(4);
  EXPECT_NEAR(camera.orthographicSize(), fitted, 1e-4f) << "fitted again within 0.05 s";

  h.step(10);  // past 0.3 s
  camera.setOrthographicSize(9);
  h.step(30);
  EXPECT_EQ(camera.orthographicSize(), 9) << "nothing after 0.3 s";
}

TEST(AutoResizeTest, AScreenThatChangesSizeLaterIsFittedAgainFromTheCamerasOwnSize) {
  GameHarness h;
  HeadlessBackend portrait{{540, 960}}, tall{{540, 1260}}, wide{{720, 960}};
  RenderSystem& render = *h.engine().system<RenderSystem>();
  render.setBackend(&portrait);
  Camera* made = nullptr;
  h.loadScene(5, [&made](Engine& e) {
    SceneObject& object = e.createObject("Main Camera");
    made = &object.addComponent<Camera>();
    made->setOrthographicSize(6);
    auto& fit = object.addComponent<AutoResize>();
    fit.expectedFieldWidth = 3;
    fit.camera = made;
  });
  h.step(30);  // past the first 0.3 s
  EXPECT_NEAR(made->orthographicSize(), 3 * 960.0f / 540, 1e-4f);

  render.setBackend(&tall);  // the window dragged taller
  h.step();
  EXPECT_NEAR(made->orthographicSize(), 3 * 1260.0f / 540, 1e-4f) << "the field's width still fits";
  render.setBackend(&wide);
  h.step();
  EXPECT_NEAR(made->orthographicSize(), 6, 1e-4f) << "wider than 9:16: the camera's own size";
  render.setBackend(&portrait);
  h.step();
  EXPECT_NEAR(made->orthographicSize(), 3 * 960.0f / 540, 1e-4f);
  render.setBackend(nullptr);
}

}  // namespace
}  // namespace qv::test
