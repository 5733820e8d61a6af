#include "platform/render/TextureStore.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/LogCapture.h"

namespace qv {
namespace {

TEST(TextureStoreTest, APicturePaintedOnUseIsPaintedOnceWhenFirstReadAndKeepsItsSize) {
  TextureStore textures;
  int paintings = 0;
  const TextureHandle texture = textures.addPainted(6, 4, [&] {
    ++paintings;
    return Image(6, 4, {10, 20, 30, 255});
  });
  const Sprite sprite = textures.sprite(texture);
  EXPECT_EQ(sprite.pixelWidth, 6);
  EXPECT_EQ(sprite.pixelHeight, 4);
  EXPECT_FALSE(textures.painted(texture));
  EXPECT_EQ(paintings, 0);

  EXPECT_EQ(textures.image(texture).at(5, 3), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(textures.image(texture).width(), 6);
  EXPECT_TRUE(textures.painted(texture));
  EXPECT_EQ(paintings, 1);
}

TEST(TextureStoreTest, APaintingOfTheWrongSizeIsLoggedAndDrawsClear) {
  test::LogCapture log;
  TextureStore textures;
  const TextureHandle texture = textures.addPainted(8, 8, [] { return Image(3, 3, {255, 255, 255, 255}); });
  const Image& picture = textures.image(texture);
  EXPECT_TRUE(log.contains("instead of 8x8"));
  ASSERT_EQ(picture.width(), 8);
  EXPECT_EQ(picture.at(1, 1).a, 0);
  EXPECT_FALSE(textures.addPainted(0, 8, [] { return Image(); }).id >= 0);
}

TEST(TextureStoreTest, StoresShareAPictureWithoutCopyingIt) {
  const auto picture = std::make_shared<const Image>(16, 16, Rgba8{1, 2, 3, 4});
  TextureStore first, second;
  const TextureHandle a = first.add(picture);
  const TextureHandle b = second.add(picture);
  EXPECT_EQ(first.image(a).pixels(), picture->pixels());
  EXPECT_EQ(second.image(b).pixels(), picture->pixels());
  first.update(a, Image(2, 2));  // replacing one store's picture leaves the shared one alone
  EXPECT_EQ(second.image(b).width(), 16);
  EXPECT_EQ(picture->width(), 16);
}

}  // namespace
}  // namespace qv
