// Block numbers stand on their pieces whatever their length: inside the block and clear of a bomb's arrows
// or rays, inside a triangle's filled half, also in the columns by the walls.

#include "pieces/Item.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldText.h"
#include "play/GameControll.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace qv::test {
namespace {

// The pieces' art, in world units from a block's centre: its edge, where the arrows of a row bomb begin,
// where an area bomb's rays begin.
constexpr float kBlockEdge = 0.455f;
constexpr float kArrowsBegin = 0.43f - 0.125f;
constexpr float kRaysBegin = 0.3f;

struct Box {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The boxes of the glyphs drawn this frame, in world units, gathered by the block whose cell holds them.
std::map<int, Box> numberBoxes(RenderSystem& render, const std::map<int, PlacedBlock>& blocks) {
  const DrawList& list = render.drawList();
  const Camera& camera = *render.mainCamera();
  std::map<int, Box> boxes;
  for (const DrawList::Batch& batch : list.batches()) {
    if (batch.texture != render.glyphs().texture()) continue;
    for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
      Vec2 corner[3];
      Vec2 middle{0, 0};
      for (int k = 0; k < 3; ++k) {
        corner[k] = camera.screenToWorld(list.vertices()[static_cast<std::size_t>(list.indices()[i + k])].position);
        middle = middle + corner[k] * (1.0f / 3);
      }
      for (const auto& [index, block] : blocks) {
        if (std::abs(middle.x - block.at.x) > 0.5f || std::abs(middle.y - block.at.y) > 0.5f) continue;
        Box& box = boxes[index];
        for (const Vec2 c : corner) {
          box.left = std::min(box.left, c.x - block.at.x);
          box.right = std::max(box.right, c.x - block.at.x);
          box.bottom = std::min(box.bottom, c.y - block.at.y);
          box.top = std::max(box.top, c.y - block.at.y);
        }
      }
    }
  }
  return boxes;
}

TEST(BlockNumber, LongNumbersStayOnTheirPieces) {
  GameHarness h;
  // Row 4 from the right wall to the left: a block, row bombs, a column bomb, a cross, an area bomb and the
  // four triangles; row 5 a row bomb and a triangle by the walls.
  const std::map<int, std::pair<int, int>> cells = {{36, {1, 9999}}, {37, {7, 999}},   {38, {7, 9999}}, {39, {8, 9999}},
                                                    {40, {9, 999}},  {41, {10, 9999}}, {42, {3, 999}},  {43, {4, 9999}},
                                                    {44, {5, 999}},  {45, {7, 100}},   {53, {6, 9999}}};
  h.writeLevel(1, levelText(cells, 81));
  h.writeBallCounts("30");
  h.startGame(1);
  h.step(120);  // the stage banner, drawn from the same glyphs, has crossed the middle rows and gone
  RenderSystem& render = *h.engine().system<RenderSystem>();
  const std::map<int, PlacedBlock> blocks = blocksByIndex();
  ASSERT_EQ(blocks.size(), cells.size());
  const std::map<int, Box> boxes = numberBoxes(render, blocks);

  for (const auto& [index, cell] : cells) {
    ASSERT_TRUE(boxes.contains(index)) << index;
    const Box& box = boxes.at(index);
    const int code = cell.first;
    const float digitsHalf = (box.top - box.bottom) * 0.3f;  // the digits fill the middle of a glyph's cell
    const float middle = (box.top + box.bottom) * 0.5f;
    SCOPED_TRACE(::testing::Message() << "code " << code << " value " << cell.second);
    if (code >= 3 && code <= 6) {
      // Each corner of the digits' band lies in the filled half: the hypotenuse runs corner to corner.
      const float sx = code == 3 || code == 6 ? -1.0f : 1.0f;  // the right angle's side
      const float sy = code == 3 || code == 4 ? -1.0f : 1.0f;
      for (const float x : {box.left, box.right}) {
        for (const float y : {middle - digitsHalf, middle + digitsHalf}) {
          EXPECT_GE(sx * x + sy * y, 0.0f) << x << "," << y;
          EXPECT_LE(std::abs(x), kBlockEdge);
          EXPECT_LE(std::abs(y), kBlockEdge);
        }
      }
      continue;
    }
    const float room = code == 7 || code == 9 ? kArrowsBegin : code == 10 ? kRaysBegin : kBlockEdge;
    EXPECT_GE(box.left, -room);
    EXPECT_LE(box.right, room);
  }
}

}  // namespace
}  // namespace qv::test
