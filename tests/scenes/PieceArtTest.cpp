#include "scenes/PieceArt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/ArtKit.h"

namespace {

using qv::ArtKit;
using qv::Image;
using qv::Rgba8;

constexpr int kSize = 128;
constexpr int kMiddle = kSize / 2;  // the pixel column and row through the middle
constexpr int kOpaque = 250;
constexpr int kClear = 8;

int alphaAt(const Image& image, float x, float y) { return image.at(static_cast<int>(x), static_cast<int>(y)).a; }

TEST(PieceArtTest, BlockIsOpaqueInsideAndClearBeyondItsRoundedCorner) {
  const Image block = PieceArt::block(kSize);
  ASSERT_EQ(block.width(), kSize);
  ASSERT_EQ(block.height(), kSize);
  const float inset = kSize * PieceArt::kInset;
  const float radius = kSize * PieceArt::kCornerRadius;
  EXPECT_GE(alphaAt(block, kMiddle, kMiddle), kOpaque);
  // Along the top edge, clear of the corner, the block is solid right up to its inset...
  EXPECT_GE(alphaAt(block, kMiddle, inset + 2), kOpaque);
  EXPECT_GE(alphaAt(block, inset + 2, kMiddle), kOpaque);
  // ...but inside the square's bounds at the corner, beyond the rounding, it is clear.
  const float cornerCut = inset + radius - radius * 0.85f;
  EXPECT_LE(alphaAt(block, cornerCut, cornerCut), kClear);
  EXPECT_LE(alphaAt(block, kSize - 1 - cornerCut, cornerCut), kClear);
  EXPECT_LE(alphaAt(block, 0, 0), kClear);
}

struct TriangleCase {
  const char* name;
  TriangleCorner corner;
  bool left;    // the right angle is on the left
  bool bottom;  // the right angle is at the bottom
};

class TriangleTest : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TriangleTest, SolidAtTheRightAngleAndClearAtTheOppositeCorner) {
  const TriangleCase c = GetParam();
  const Image triangle = PieceArt::triangle(c.corner, kSize);
  const float near = kSize * (PieceArt::kInset + PieceArt::kTriangleRadius) + 4;
  const float far = kSize - 1 - near;
  const float rightX = c.left ? near : far;
  const float rightY = c.bottom ? far : near;
  EXPECT_GE(alphaAt(triangle, rightX, rightY), kOpaque);
  EXPECT_LE(alphaAt(triangle, kSize - 1 - rightX, kSize - 1 - rightY), kClear);
  // The long side runs through the middle of the cell.
  EXPECT_GE(alphaAt(triangle, kMiddle + (c.left ? -10 : 10), kMiddle + (c.bottom ? 10 : -10)), kOpaque);
  EXPECT_LE(alphaAt(triangle, kMiddle + (c.left ? 10 : -10), kMiddle + (c.bottom ? -10 : 10)), kClear);
}

INSTANTIATE_TEST_SUITE_P(AllCorners, TriangleTest,
                         ::testing::Values(TriangleCase{"bottomLeft", TriangleCorner::bottomLeft, true, true},
                                           TriangleCase{"bottomRight", TriangleCorner::bottomRight, false, true},
                                           TriangleCase{"topLeft", TriangleCorner::topLeft, true, false},
                                           TriangleCase{"topRight", TriangleCorner::topRight, false, false}),
                         [](const ::testing::TestParamInfo<TriangleCase>& c) { return std::string(c.param.name); });

TEST(PieceArtTest, BombGlyphsLeaveTheMiddleFreeForTheNumber) {
  for (const BombGlyph glyph : {BombGlyph::row, BombGlyph::column, BombGlyph::cross, BombGlyph::area}) {
    const Image overlay = PieceArt::bombGlyph(glyph, kSize);
    int covered = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) covered += overlay.at(x, y).a >= kOpaque ? 1 : 0;
    }
    EXPECT_GT(covered, kSize) << static_cast<int>(glyph);
    EXPECT_LE(alphaAt(overlay, kMiddle, kMiddle), kClear) << static_cast<int>(glyph);
  }
}

TEST(PieceArtTest, RowAndColumnGlyphsPointAlongTheirDirection) {
  const Image row = PieceArt::bombGlyph(BombGlyph::row, kSize);
  const Image column = PieceArt::bombGlyph(BombGlyph::column, kSize);
  const float edge = kSize * 0.1f;
  EXPECT_GE(alphaAt(row, edge, kMiddle), kOpaque);
  EXPECT_LE(alphaAt(row, kMiddle, edge), kClear);
  EXPECT_GE(alphaAt(column, kMiddle, kSize - edge), kOpaque);
  EXPECT_LE(alphaAt(column, kSize - edge, kMiddle), kClear);
}

TEST(PieceArtTest, ShapesAreWhiteOrGreySoATintColoursThem) {
  for (const Image& image : {PieceArt::block(64), ArtKit::ball(64), PieceArt::rotator(64), ArtKit::panel(80, 60, 12)}) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const Rgba8 p = image.at(x, y);
        ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
      }
    }
  }
}

}  // namespace
