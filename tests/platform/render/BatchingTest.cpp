/*
 * Checks that drawing order is kept while neighbouring shapes on the same texture are merged into
 * batches. The first two tests feed a DrawList by hand and inspect its indices and batches, which
 * are ready after finish(). The last one goes through the whole renderer with a full board, and
 * reads its counters after one step.
 */
#include "RenderScene.h"

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DrawList, SortsByKeyThenArrivalAndMergesNeighboursOnOneTexture) {
  DrawList list;
  const TextureHandle a{1}, b{2};
  // Arrival: a@order2, b@order1, a@order1, a@order0, b@order2 (UI), a@order0 (UI).
  list.addRect({0, 0, 2}, a, 0, 0, 1, 1, {}, {});
  list.addRect({0, 0, 1}, b, 1, 0, 1, 1, {}, {});
  list.addRect({0, 0, 1}, a, 2, 0, 1, 1, {}, {});
  list.addRect({0, 0, 0}, a, 3, 0, 1, 1, {}, {});
  list.addRect({1, 0, 2}, b, 4, 0, 1, 1, {}, {});
  list.addRect({1, 0, 0}, a, 5, 0, 1, 1, {}, {});
  list.finish();

  // Drawing order: x 3 (a), 1 (b), 2 (a), 0 (a), then the UI: 5 (a), 4 (b).
  std::vector<float> order;
  // Each rectangle contributes six indices, so the first of every six leads to a vertex with the x
  // given to addRect. Those x values are all different and therefore identify the rectangles.
  for (std::size_t i = 0; i < list.indices().size(); i += 6) order.push_back(list.vertices()[list.indices()[i]].position.x);
  EXPECT_EQ(order, (std::vector<float>{3, 1, 2, 0, 5, 4}));
  ASSERT_EQ(list.batches().size(), 4u);  // a | b | a a a | b
  EXPECT_EQ(list.batches()[0].texture, a);
  EXPECT_EQ(list.batches()[1].texture, b);
  EXPECT_EQ(list.batches()[2].texture, a);
  // Three rectangles of six indices. The last of them has a different first key value, so only a
  // change of texture ends a batch.
  EXPECT_EQ(list.batches()[2].indexCount, 18);
  EXPECT_EQ(list.batches()[3].texture, b);
}

TEST(DrawList, RefusesIndicesOutsideItsVertices) {
  DrawList list;
  const DrawVertex v[3] = {};
  // Three vertices allow indices 0 to 2. The single 3 must discard the whole triangle, leaving no
  // partial batch behind.
  const int bad[3] = {0, 1, 3};
  list.addTriangles({}, {}, v, 3, bad, 3);
  list.finish();
  EXPECT_TRUE(list.indices().empty());
  EXPECT_TRUE(list.batches().empty());
}

TEST(RenderSystem, BoardOfNumberedBlocksFromOneAtlasTakesFewBatches) {
  test::RenderScene scene;
  Atlas atlas;
  const int square = atlas.add(Image(32, 32, {255, 255, 255, 255}));
  const int triangle = atlas.add(Image(32, 32, {255, 255, 255, 128}));
  const int glyph = atlas.add(Image(16, 16, {255, 255, 255, 255}));
  ASSERT_TRUE(atlas.pack(256));
  const TextureHandle texture = scene.render().textures().add(atlas.image());

  for (int i = 0; i < 81; ++i) {
    SceneObject& block = scene.engine().createObject("block" + std::to_string(i));
    block.transform().setPosition({static_cast<float>(i % 9) - 4, static_cast<float>(i / 9) - 4, 0});
    auto& look = block.addComponent<SpriteRenderer>();
    look.setSprite(TextureStore::sprite(texture, atlas, i % 3 == 0 ? triangle : square));
    look.setSize({0.95f, 0.95f});
    if (i % 7 == 0) {
      auto& bomb = scene.engine().createObject("bomb", &block).addComponent<SpriteRenderer>();
      bomb.setSprite(TextureStore::sprite(texture, atlas, glyph));
      // Orders 0, 1 and 2 draw all blocks, then all glyphs, then all numbers, so the number text
      // does not break up the atlas pictures.
      bomb.setSortingOrder(1);
    }
    auto& number = scene.engine().createObject("number", &block).addComponent<WorldText>();
    number.setText(std::to_string(i + 1));
    number.setSortingOrder(2);
  }
  scene.step();
  // Each picture or digit is two triangles. Every seventh of 81 blocks gives 12 bombs, and the
  // numbers 1 to 81 have 9 single digits and 72 pairs, so the sum is 162 + 24 + 306 = 492.
  EXPECT_EQ(scene.render().stats().triangles, 81 * 2 + 12 * 2 + (9 + 72 * 2) * 2);
  EXPECT_LE(scene.render().stats().batches, 8);
}

}  // namespace
}  // namespace qv
