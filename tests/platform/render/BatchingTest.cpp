#include "RenderScene.h"

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"
#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The x of each quad's first corner, in drawing order.
std::vector<float> quadsInOrder(const DrawList& list) {
  std::vector<float> xs;
  for (std::size_t i = 0; i < list.indices().size(); i += 6) {
    xs.push_back(list.vertices()[list.indices()[i]].position.x);
  }
  return xs;
}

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
  EXPECT_EQ(quadsInOrder(list), (std::vector<float>{3, 1, 2, 0, 5, 4}));
  ASSERT_EQ(list.batches().size(), 4u);  // a | b | a a a | b
  EXPECT_EQ(list.batches()[0].texture, a);
  EXPECT_EQ(list.batches()[1].texture, b);
  EXPECT_EQ(list.batches()[2].texture, a);
  EXPECT_EQ(list.batches()[2].indexCount, 18);
  EXPECT_EQ(list.batches()[3].texture, b);
}

TEST(DrawList, BringsABatchForwardToItsTexturePastGeometryItDoesNotTouch) {
  const TextureHandle a{1}, b{2};
  struct Case {
    float middleX;  // where the quad on b lies, drawn between two quads on a at x 0 and 20, all 4 wide
    std::vector<float> order;
    std::size_t batches;
  };
  // Within two pixels of the later quad on a, b may share a pixel with it once rounded, and keeps it back.
  for (const Case& c :
       {Case{0, {0, 20, 0}, 2}, Case{14, {0, 20, 14}, 2}, Case{15, {0, 15, 20}, 3}, Case{19, {0, 19, 20}, 3}}) {
    DrawList list;
    list.addRect({0, 0, 0}, a, 0, 0, 4, 4, {}, {});
    list.addRect({0, 0, 1}, b, c.middleX, 0, 4, 4, {}, {});
    list.addRect({0, 0, 2}, a, 20, 0, 4, 4, {}, {});
    list.finish();
    EXPECT_EQ(quadsInOrder(list), c.order) << c.middleX;
    EXPECT_EQ(list.batches().size(), c.batches) << c.middleX;
  }
}

TEST(DrawList, LeavesOutWhatAnOpaqueRectangleOverTheWholeClipHides) {
  TextureStore textures;
  const TextureHandle opaque = textures.add(Image(4, 4, {10, 20, 30, 255}));
  Image holed(4, 4, {10, 20, 30, 255});
  holed.at(3, 3).a = 0;
  const TextureHandle seeThrough = textures.add(std::move(holed));
  const DrawList::Clip clip{{10, 10, 100, 200}, textures};
  struct Case {
    TextureHandle texture;
    Color color;
    float x, w;
    std::size_t drawn;  // quads left
  };
  for (const Case& c : {Case{opaque, {1, 1, 1, 1}, 10, 100, 2}, Case{{}, {1, 0, 0, 1}, 0, 120, 2},
                        Case{opaque, {1, 1, 1, 0.99f}, 10, 100, 4}, Case{seeThrough, {1, 1, 1, 1}, 10, 100, 4},
                        Case{opaque, {1, 1, 1, 1}, 11, 100, 4}}) {
    DrawList list;
    list.addRect({0, 0, 0}, opaque, 20, 20, 5, 5, {}, {1, 1, 1, 1});
    list.addRect({0, 1, 0}, {}, 50, 50, 5, 5, {}, {1, 1, 1, 1});
    list.addRect({1, 0, 0}, c.texture, c.x, 10, c.w, 200, {0, 0, 1, 1}, c.color);
    list.addRect({1, 0, 1}, seeThrough, 20, 20, 5, 5, {}, {1, 1, 1, 1});
    list.finish(&clip);
    EXPECT_EQ(list.indices().size(), c.drawn * 6) << c.texture.id << " at " << c.x;
  }
}

// Plain colour after a textured batch draws from a white texel of that texture, in its batch: one draw call
// fewer. A texture with no white to draw from, or nothing before the colour, keeps it a batch of its own.
TEST(DrawList, PlainColourDrawsFromAWhiteTexelOfTheTextureBeforeIt) {
  TextureStore textures;
  Image spotted(8, 8, {40, 40, 40, 255});
  for (int k = 0; k < 9; ++k) spotted.at(4 + k % 3, 1 + k / 3) = {255, 255, 255, 255};
  const TextureHandle white = textures.add(std::move(spotted));
  Image speck(8, 8, {40, 40, 40, 255});
  speck.at(5, 2) = {255, 255, 255, 255};  // white, but with no white around it to filter with
  const TextureHandle grey = textures.add(std::move(speck));
  const DrawList::Clip clip{{0, 0, 100, 100}, textures};
  struct Case {
    TextureHandle before;  // invalid: nothing drawn before the colour
    std::size_t batches;
  };
  for (const Case& c : {Case{white, 1}, Case{grey, 2}, Case{{}, 1}}) {
    DrawList list;
    if (c.before.id >= 0) list.addRect({0, 0, 0}, c.before, 0, 0, 10, 10, {0, 0, 1, 1}, {1, 1, 1, 1});
    list.addRect({0, 0, 1}, {}, 5, 5, 20, 20, {}, {0.2f, 0.4f, 0.6f, 0.5f});
    list.finish(&clip);
    ASSERT_EQ(list.batches().size(), c.batches) << c.before.id;
    if (c.before != white) continue;
    for (std::size_t i = 4; i < 8; ++i) {
      EXPECT_FLOAT_EQ(list.vertices()[i].uv.x, 5.5f / 8) << i;
      EXPECT_FLOAT_EQ(list.vertices()[i].uv.y, 2.5f / 8) << i;
    }
  }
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
    const int column = i % 9;
    const int row = i / 9;
    block.transform().setPosition({static_cast<float>(column) - 4, static_cast<float>(row) - 4, 0});
    auto& look = block.addComponent<SpriteRenderer>();
    look.setSprite(TextureStore::sprite(texture, atlas, i % 3 == 0 ? triangle : square));
    look.setSize({0.95f, 0.95f});
    if (i % 7 == 0) {
      auto& bomb = scene.engine().createObject("bomb", &block).addComponent<SpriteRenderer>();
      bomb.setSprite(TextureStore::sprite(texture, atlas, glyph));
      bomb.setSortingOrder(1);
    }
    auto& number = scene.engine().createObject("number", &block).addComponent<WorldText>();
    number.setText(std::to_string(i + 1));
    number.setSortingOrder(2);
  }
  scene.step();
  EXPECT_EQ(scene.render().stats().triangles, 81 * 2 + 12 * 2 + (9 + 72 * 2) * 2);
  EXPECT_LE(scene.render().stats().batches, 8);
}

}  // namespace
}  // namespace qv
