#include "platform/ui/UiFixture.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qv::test {
namespace {

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Cross product whose sign tells on which side of the edge from o to u the point v lies.
  const auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  // Mixed signs mean the point is outside. Accepting all-positive and all-negative alike makes the
  // test work for either winding, and a zero, a point on an edge, counts as inside.
  return !(negative && positive);
}

// Searches the triangles of the whole draw list, so the scene must draw nothing but the image
// under test.
bool covered(const DrawList& list, Vec2 p) {
  const auto& v = list.vertices();
  const auto& i = list.indices();
  for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
    if (insideTriangle(p, v[i[k]].position, v[i[k + 1]].position, v[i[k + 2]].position)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  FillOrigin origin;
  bool clockwise;
  float amount;
  // Whether a point should be covered, given as u right and v up, both -1..1 across the image.
  std::function<bool(float u, float v)> expected;
};

class UiImageFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(UiImageFillTest, CoversTheFilledShareOfTheRectangle) {
  const FillCase& c = GetParam();
  UiFixture ui;
  auto& image = ui.element("imgTimeRun", {540, 960}, {400, 200}).addComponent<UiImage>();
  image.setFillMethod(c.method);
  image.setFillOrigin(c.origin);
  image.setFillClockwise(c.clockwise);
  image.setFillAmount(c.amount);
  ui.step();

  // Screen: 1:1 with the canvas, y down; the image spans x 340..740 and y 860..1060.
  int wrong = 0;
  for (int row = 0; row < 20; ++row) {
    for (int col = 0; col < 40; ++col) {
      // The 5-pixel shift samples cell centres and keeps points off the fill edges: a quarter from
      // the left ends at x 440, between the samples at 435 and 445. The diagonal of the eighth
      // fill also passes between samples.
      const Vec2 p{340 + col * 10 + 5.0f, 860 + row * 10 + 5.0f};
      // Divides by half the width and half the height, and flips y so that v points up. The first
      // point, (345, 865), becomes u -0.975, v 0.95.
      const float u = (p.x - 540) / 200, v = (960 - p.y) / 100;
      // Mismatches are counted over all 800 points, so a bad case fails once with a total instead
      // of flooding the log.
      if (covered(ui.render->drawList(), p) != c.expected(u, v)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiImageFillTest,
    testing::Values(FillCase{"horizontalQuarterFromLeft", FillMethod::horizontal, FillOrigin::left, true, 0.25f,
                             [](float u, float) { return u < -0.5f; }},
                    FillCase{"horizontalQuarterFromRight", FillMethod::horizontal, FillOrigin::right, true, 0.25f,
                             [](float u, float) { return u > 0.5f; }},
                    FillCase{"verticalQuarterFromBottom", FillMethod::vertical, FillOrigin::bottom, true, 0.25f,
                             [](float, float v) { return v < -0.5f; }},
                    FillCase{"radialQuarterFromTopClockwise", FillMethod::radial360, FillOrigin::top, true, 0.25f,
                             [](float u, float v) { return u > 0 && v > 0; }},
                    FillCase{"radialQuarterFromTopCounterClockwise", FillMethod::radial360, FillOrigin::top, false,
                             0.25f, [](float u, float v) { return u < 0 && v > 0; }},
                    FillCase{"radialEighthReachesTheCorner", FillMethod::radial360, FillOrigin::top, true, 0.125f,
                             [](float u, float v) { return u > 0 && v > u; }},
                    FillCase{"radialHalfFromBottomClockwise", FillMethod::radial360, FillOrigin::bottom, true, 0.5f,
                             [](float u, float) { return u < 0; }},
                    FillCase{"radialThreeQuartersFromRight", FillMethod::radial360, FillOrigin::right, true, 0.75f,
                             [](float u, float v) { return !(u > 0 && v > 0); }},
                    FillCase{"radialEmpty", FillMethod::radial360, FillOrigin::top, true, 0.0f,
                             [](float, float) { return false; }},
                    FillCase{"fillAboveOneIsClamped", FillMethod::radial360, FillOrigin::top, true, 3.0f,
                             [](float, float) { return true; }}),
    [](const testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv::test
