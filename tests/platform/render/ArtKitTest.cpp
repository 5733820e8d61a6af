#include "platform/render/ArtKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/LogCapture.h"

namespace qv {
namespace {

constexpr int kSize = 128;
// The two limits leave a little slack at either end of the 0 to 255 range, so a pixel need not be
// perfectly solid or perfectly empty to pass.
constexpr int kOpaque = 250;
constexpr int kClear = 8;

int alphaAt(const Image& image, float x, float y) { return image.at(static_cast<int>(x), static_cast<int>(y)).a; }

TEST(ArtKitTest, StarIsClearBetweenItsPoints) {
  // Both looks must share one outline, so the same samples are taken from each; the trace tells
  // which look failed.
  for (const bool earned : {true, false}) {
    SCOPED_TRACE(earned ? "earned" : "not earned");
    const Image star = ArtKit::star(kSize, earned);
    const float cx = kSize * 0.5f;
    const float cy = kSize * 0.5f;
    EXPECT_GE(alphaAt(star, cx, cy), kOpaque);
    EXPECT_GE(alphaAt(star, cx, cy - kSize * 0.3f), kOpaque);  // the top point
    // Half-way between two points (36 degrees off each), close to the tips' radius.
    for (const int between : {1, 3, 5, 7, 9}) {
      const float angle = static_cast<float>(between) * 0.31415927f;
      const float r = kSize * 0.42f;
      EXPECT_LE(alphaAt(star, cx + r * std::sin(angle), cy - r * std::cos(angle)), kClear) << "gap " << between;
    }
  }
}

TEST(ArtKitTest, BadSizesAreClampedAndLogged) {
  test::LogCapture logs;
  const Image tiny = ArtKit::ball(-5);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_TRUE(logs.contains("ball size -5"));
  const Image beam = ArtKit::beam(0, 16);
  EXPECT_EQ(beam.width(), 1);
  EXPECT_EQ(beam.height(), 16);
}

}  // namespace
}  // namespace qv
