#include "platform/render/Atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace qv {
namespace {

// Every pixel says which picture and where it came from, so any misplacement shows.
Image pattern(int id, int width, int height) {
  // Id, x and y each go into eight bits, so coordinates stay distinct only up to 256 pixels a
  // side, the widest picture used here.
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.at(x, y) = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255};
    }
  }
  return image;
}

bool overlap(PixelRect a, PixelRect b, int gap) {
  // True when the rectangles are closer than gap on both axes. Exactly gap apart is still allowed:
  // with widths of 10 and a gap of 4, x 0 and x 14 do not overlap.
  return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

struct Sizes {
  const char* name;
  std::vector<std::pair<int, int>> sizes;
};

class AtlasPackTest : public ::testing::TestWithParam<Sizes> {};

TEST_P(AtlasPackTest, PacksWithoutOverlapAndMapsBackToTheOriginalPixels) {
  const auto& sizes = GetParam().sizes;
  Atlas atlas;
  for (std::size_t id = 0; id < sizes.size(); ++id) {
    EXPECT_EQ(atlas.add(pattern(static_cast<int>(id), sizes[id].first, sizes[id].second)), static_cast<int>(id));
  }
  ASSERT_TRUE(atlas.pack(2048));
  const Image& packed = atlas.image();
  for (int id = 0; id < atlas.count(); ++id) {
    const PixelRect r = atlas.rect(id);
    ASSERT_EQ(r.w, sizes[static_cast<std::size_t>(id)].first);
    ASSERT_EQ(r.h, sizes[static_cast<std::size_t>(id)].second);
    // These bounds also keep the padding reads further down inside the packed image.
    ASSERT_GE(r.x, Atlas::kPadding);
    ASSERT_GE(r.y, Atlas::kPadding);
    ASSERT_LE(r.x + r.w + Atlas::kPadding, packed.width());
    ASSERT_LE(r.y + r.h + Atlas::kPadding, packed.height());
    for (int other = 0; other < id; ++other) {
      // The distance is twice the padding because each picture has a border of its own, and the
      // two must not share pixels.
      EXPECT_FALSE(overlap(r, atlas.rect(other), 2 * Atlas::kPadding)) << id << " and " << other;
    }
    const UvRect uv = atlas.uv(id);
    // Rounding is needed because a coordinate scaled back to pixels can land just below the whole
    // number, and plain truncation would then be one pixel off.
    const int u0 = static_cast<int>(std::lround(uv.u0 * static_cast<float>(packed.width())));
    const int v0 = static_cast<int>(std::lround(uv.v0 * static_cast<float>(packed.height())));
    EXPECT_EQ(static_cast<int>(std::lround(uv.u1 * static_cast<float>(packed.width()))) - u0, r.w);
    EXPECT_EQ(static_cast<int>(std::lround(uv.v1 * static_cast<float>(packed.height()))) - v0, r.h);
    for (int y = 0; y < r.h; ++y) {
      for (int x = 0; x < r.w; ++x) {
        const Rgba8 expected{static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                             255};
        ASSERT_EQ(packed.at(u0 + x, v0 + y), expected) << "picture " << id << " at " << x << "," << y;
      }
    }
    // The padding repeats the edge, so filtering at the border never reaches a neighbour.
    EXPECT_EQ(packed.at(r.x - Atlas::kPadding, r.y - Atlas::kPadding), packed.at(r.x, r.y));
    // This reads the second pixel to the right of the picture, so it relies on a padding of at
    // least 2.
    EXPECT_EQ(packed.at(r.x + r.w + 1, r.y + r.h - 1), packed.at(r.x + r.w - 1, r.y + r.h - 1));
  }
}

// Every packed pixel is kept twice, in memory and on the GPU: the layout chosen takes no more pixels than the
// shelves at any other power-of-two width would.
TEST_P(AtlasPackTest, TakesNoMorePixelsThanAnyOtherPowerOfTwoWidth) {
  const auto filled = [](const std::vector<std::pair<int, int>>& sizes) {
    Atlas atlas;
    for (std::size_t id = 0; id < sizes.size(); ++id) {
      atlas.add(pattern(static_cast<int>(id), sizes[id].first, sizes[id].second));
    }
    return atlas;
  };
  Atlas chosen = filled(GetParam().sizes);
  ASSERT_TRUE(chosen.pack(1024));
  const long long area = static_cast<long long>(chosen.image().width()) * chosen.image().height();
  for (int width = 64; width <= 1024; width *= 2) {
    Atlas rows = filled(GetParam().sizes);
    if (!rows.packRows(width) || rows.image().height() > 1024) continue;
    EXPECT_EQ(rows.image().width(), width);
    EXPECT_LE(area, static_cast<long long>(width) * rows.image().height()) << width;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, AtlasPackTest,
    ::testing::Values(Sizes{"one", {{40, 30}}}, Sizes{"sameSize", std::vector<std::pair<int, int>>(25, {128, 128})},
                      Sizes{"tenSquares", std::vector<std::pair<int, int>>(10, {100, 100})},
                      Sizes{"mixed",
                            {{128, 128}, {32, 32}, {256, 64}, {64, 32}, {10, 200}, {128, 96}, {5, 5}, {128, 128}}}),
    [](const ::testing::TestParamInfo<Sizes>& set) { return std::string(set.param.name); });

TEST(AtlasTest, FindsPicturesByName) {
  Atlas atlas;
  atlas.add(pattern(0, 4, 4), "ball");
  atlas.add(pattern(1, 4, 4), "block");
  EXPECT_EQ(atlas.find("block"), 1);
  EXPECT_EQ(atlas.find("ball"), 0);
  // The search works before pack() has run, and an unknown name gives -1.
  EXPECT_EQ(atlas.find("star"), -1);
}

TEST(AtlasTest, WhatDoesNotFitIsLoggedAndLeftEmpty) {
  test::LogCapture logs;
  Atlas atlas;
  atlas.add(pattern(0, 60, 60), "small");
  atlas.add(pattern(1, 100, 100), "big");
  EXPECT_FALSE(atlas.pack(64));
  // One failure does not undo the rest: pack() returns false, yet the small picture is placed. Its
  // 60 pixels leave 4 of the 64, enough for a padding of 2 on each side.
  EXPECT_EQ(atlas.rect(0).w, 60);
  EXPECT_EQ(atlas.rect(1), PixelRect{});
  EXPECT_TRUE(logs.contains("(big) does not fit"));
  EXPECT_EQ(atlas.rect(7), PixelRect{});
  EXPECT_TRUE(logs.contains("unknown picture id 7"));
}

}  // namespace
}  // namespace qv
