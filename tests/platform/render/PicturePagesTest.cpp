#include "platform/render/PicturePages.h"
#include "platform/render/TextureStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

// A picture of one colour, told apart from the others by it.
Image plain(int width, int height, std::uint8_t tag) { return Image(width, height, {tag, 0, 0, 255}); }

// The pixels of the page under `sprite`, which are what drawing it shows.
bool showsOnly(const TextureStore& textures, const Sprite& sprite, std::uint8_t tag) {
  const Image& page = textures.image(sprite.texture);
  const int x0 = static_cast<int>(std::lround(sprite.uv.u0 * page.width()));
  const int y0 = static_cast<int>(std::lround(sprite.uv.v0 * page.height()));
  for (int y = y0; y < y0 + sprite.pixelHeight; ++y) {
    for (int x = x0; x < x0 + sprite.pixelWidth; ++x) {
      if (!(page.at(x, y) == Rgba8{tag, 0, 0, 255})) return false;
    }
  }
  return true;
}

TEST(PicturePages, PicturesShareAPageWithoutCoveringEachOther) {
  TextureStore textures;
  PicturePages pages;
  const int sizes[][2] = {{300, 40}, {500, 36}, {260, 44}, {700, 120}, {90, 30}, {1000, 20}};
  std::vector<Sprite> placed;
  for (const auto& [w, h] : sizes) {
    placed.push_back(pages.add(textures, plain(w, h, static_cast<std::uint8_t>(10 + placed.size()))));
  }
  EXPECT_EQ(pages.pageCount(), 1);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    ASSERT_TRUE(placed[i].valid()) << i;
    EXPECT_EQ(placed[i].texture, placed[0].texture) << i;
    EXPECT_EQ(placed[i].pixelWidth, sizes[i][0]) << i;
    EXPECT_TRUE(showsOnly(textures, placed[i], static_cast<std::uint8_t>(10 + i))) << i;
  }
  Vec2 white;
  EXPECT_TRUE(textures.whiteTexel(placed[0].texture, white));
  EXPECT_FALSE(pages.add(textures, plain(PicturePages::kPageWidth, 10, 1)).valid());  // no room for its rim
}

TEST(PicturePages, APageWhosePicturesAllWentIsFilledAfresh) {
  TextureStore textures;
  PicturePages pages;
  // Texts that change again and again, each rendered anew: the page they fill is reused, not a new one made.
  for (int round = 0; round < 50; ++round) {
    std::vector<Sprite> shown;
    shown.reserve(6);
    for (int i = 0; i < 6; ++i) shown.push_back(pages.add(textures, plain(400, 60, static_cast<std::uint8_t>(i))));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(showsOnly(textures, shown[i], static_cast<std::uint8_t>(i))) << round;
    for (const Sprite& s : shown) pages.remove(s);
  }
  EXPECT_EQ(pages.pageCount(), 1);
}

}  // namespace
}  // namespace qv
