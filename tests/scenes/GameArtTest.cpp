#include "scenes/GameArt.h"

#include "platform/render/TextureStore.h"

#include <gtest/gtest.h>

namespace {

// Runs that follow one another in a process (tests, a restarted engine) paint the art only once.
TEST(GameArtTest, EveryPictureHasAPlaceAndEveryRunSharesOnePainting) {
  GameArt::paintAhead();
  qv::TextureStore first, second;
  const GameArt a(first), b(second);
  EXPECT_EQ(first.image(a.ball().texture).pixels(), second.image(b.ball().texture).pixels());
  for (int s = 0; s < GameArt::kShapes; ++s) {
    for (int c = 0; c < GameArt::kColors; ++c) {
      const qv::Sprite& sprite = a.block(static_cast<GameArt::Shape>(s), static_cast<BlockColor>(c));
      EXPECT_TRUE(sprite.valid());
      EXPECT_GT(sprite.pixelWidth, 0);
      EXPECT_EQ(sprite.uv.u0, b.block(static_cast<GameArt::Shape>(s), static_cast<BlockColor>(c)).uv.u0);
    }
  }
  for (const qv::Sprite* sprite : {&a.board(), &a.headline(true), &a.headline(false), &a.padlock(), &a.beam()}) {
    EXPECT_GT(sprite->pixelWidth, 0);
  }
}

}  // namespace
