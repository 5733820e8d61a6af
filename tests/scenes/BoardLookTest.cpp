// Draws a board the way the game lays it out (nine columns of blocks in all eight colours with numbers,
// triangles, bomb, laser, extra-ball and rotator pieces, balls in flight, the aim line) and writes it to
// board-look.png in the build folder, for looking at. The checks keep the picture honest.

#include "platform/render/RenderScene.h"

#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/WorldText.h"
#include "scenes/PieceArt.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qv {
namespace {

constexpr int kArtSize = 128;
constexpr float kHalfWidth = 4.7f;
constexpr float kRow0 = -3.41f;
constexpr float kLaunchY = -5.445f;

// What a cell of the demo board holds.
enum class Piece {
  none,
  block,
  triTL,
  triTR,
  triBL,
  triBR,
  bombRow,
  bombColumn,
  bombCross,
  bombArea,
  laserRow,
  laserColumn,
  extraBall,
  rotator
};

struct Art {
  Atlas atlas;
  TextureHandle texture;
  int block = 0;
  std::array<int, 4> triangles{};
  std::array<int, 4> bombs{};
  std::array<int, 3> lasers{};
  int ball = 0, extraBall = 0, rotator = 0, starOn = 0, starOff = 0, dot = 0, beam = 0, field = 0, flash = 0;

  explicit Art(TextureStore& textures) {
    block = atlas.add(PieceArt::block(kArtSize));
    const TriangleCorner corners[4] = {TriangleCorner::topLeft, TriangleCorner::topRight, TriangleCorner::bottomLeft,
                                       TriangleCorner::bottomRight};
    for (int i = 0; i < 4; ++i)
      triangles[static_cast<std::size_t>(i)] = atlas.add(PieceArt::triangle(corners[i], kArtSize));
    const BombGlyph glyphs[4] = {BombGlyph::row, BombGlyph::column, BombGlyph::cross, BombGlyph::area};
    for (int i = 0; i < 4; ++i)
      bombs[static_cast<std::size_t>(i)] = atlas.add(PieceArt::bombGlyph(glyphs[i], kArtSize));
    lasers[0] = atlas.add(PieceArt::laser(LaserGlyph::row, kArtSize));
    lasers[1] = atlas.add(PieceArt::laser(LaserGlyph::column, kArtSize));
    lasers[2] = atlas.add(PieceArt::laser(LaserGlyph::cross, kArtSize));
    ball = atlas.add(ArtKit::ball(48));
    extraBall = atlas.add(PieceArt::extraBall(kArtSize));
    rotator = atlas.add(PieceArt::rotator(kArtSize));
    starOn = atlas.add(ArtKit::star(96, true));
    starOff = atlas.add(ArtKit::star(96, false));
    dot = atlas.add(ArtKit::particle(32));
    beam = atlas.add(ArtKit::beam(64, 32));
    field = atlas.add(Image(8, 8, {255, 255, 255, 255}));
    flash = atlas.add(PieceArt::block(kArtSize, ShapeLook::flash));
    EXPECT_TRUE(atlas.pack(2048));
    texture = textures.add(atlas.image());
  }
  Sprite sprite(int id) const { return TextureStore::sprite(texture, atlas, id); }
};

class BoardLook {
 public:
  explicit BoardLook(test::RenderScene& scene) : scene_(scene), art_(scene.render().textures()) {
    scene.render().sortingLayers().set({"Background", "Default", "Pieces", "Effects", "Front"});
    scene.camera().setOrthographicSize(kHalfWidth * 16.0f / 9.0f);
    scene.camera().setBackgroundColor(PieceArt::backgroundColor());
  }

  SpriteRenderer& sprite(const char* name, Sprite look, Vec2 at, Vec2 size, Color color, const char* layer,
                         int order = 0) {
    SceneObject& object = scene_.engine().createObject(name);
    object.transform().setPosition({at.x, at.y, 0});
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.setSprite(look);
    renderer.setSize(size);
    renderer.setColor(color);
    renderer.setSortingLayerName(layer);
    renderer.setSortingOrder(order);
    return renderer;
  }

  WorldText& text(const char* name, std::string_view value, Vec2 at, float size, Color color, const char* layer,
                  int order = 0) {
    SceneObject& object = scene_.engine().createObject(name);
    object.transform().setPosition({at.x, at.y, 0});
    auto& label = object.addComponent<WorldText>();
    label.setText(value);
    label.setFontSize(size);
    label.setColor(color);
    label.setShadow({0, 0, 0, 0.35f}, {0.02f, 0.05f});
    label.setSortingLayerName(layer);
    label.setSortingOrder(order);
    return label;
  }

  static Vec2 cell(int column, int row) { return {4.0f - static_cast<float>(column), kRow0 + static_cast<float>(row)}; }

  void field() {
    // The playing field between the walls, from just under the launch line to the top wall, edged in light.
    const float bottom = kLaunchY - 0.1f;
    const float top = 5.1f;
    sprite("field", art_.sprite(art_.field), {0, (top + bottom) * 0.5f}, {9, top - bottom}, PieceArt::boardColor(),
           "Background");
    const Color edge{0.3f, 0.38f, 0.65f, 0.7f};
    sprite("wallLeft", art_.sprite(art_.field), {-4.52f, (top + bottom) * 0.5f}, {0.04f, top - bottom}, edge,
           "Background");
    sprite("wallRight", art_.sprite(art_.field), {4.52f, (top + bottom) * 0.5f}, {0.04f, top - bottom}, edge,
           "Background");
    sprite("wallTop", art_.sprite(art_.field), {0, top + 0.02f}, {9.08f, 0.04f}, edge, "Background");
    sprite("danger", art_.sprite(art_.beam), {0, -4.4f}, {8.8f, 0.14f}, {1, 0.25f, 0.3f, 0.6f}, "Background", 1);
  }

  void piece(Piece kind, int column, int row, int value) {
    const Vec2 at = cell(column, row);
    const Color tint = PieceArt::blockColor(static_cast<BlockColor>(((value % 8) + 8) % 8));
    const std::string number = std::to_string(value);
    switch (kind) {
      case Piece::none: return;
      case Piece::block:
      case Piece::triTL:
      case Piece::triTR:
      case Piece::triBL:
      case Piece::triBR: {
        const int look =
            kind == Piece::block ? art_.block : art_.triangles[static_cast<std::size_t>(static_cast<int>(kind) - 2)];
        sprite("block", art_.sprite(look), at, {1, 1}, tint, "Pieces");
        // A triangle's number sits toward its filled corner.
        Vec2 offset{};
        if (kind == Piece::triTL) offset = {-0.17f, 0.17f};
        if (kind == Piece::triTR) offset = {0.17f, 0.17f};
        if (kind == Piece::triBL) offset = {-0.17f, -0.17f};
        if (kind == Piece::triBR) offset = {0.17f, -0.17f};
        text("number", number, at + offset, kind == Piece::block ? 0.42f : 0.34f, {1, 1, 1, 1}, "Pieces", 2);
        return;
      }
      case Piece::bombRow:
      case Piece::bombColumn:
      case Piece::bombCross:
      case Piece::bombArea: {
        sprite("bomb", art_.sprite(art_.block), at, {1, 1}, {0.28f, 0.3f, 0.42f, 1}, "Pieces");
        const int glyph =
            art_.bombs[static_cast<std::size_t>(static_cast<int>(kind) - static_cast<int>(Piece::bombRow))];
        sprite("bombGlyph", art_.sprite(glyph), at, {1, 1}, {1, 0.78f, 0.3f, 1}, "Pieces", 1);
        text("number", number, at, 0.38f, {1, 1, 1, 1}, "Pieces", 2);
        return;
      }
      case Piece::laserRow:
      case Piece::laserColumn:
        sprite("laser", art_.sprite(art_.lasers[kind == Piece::laserRow ? 0 : 1]), at, {0.9f, 0.9f}, {1, 1, 1, 1},
               "Pieces");
        return;
      case Piece::extraBall:
        sprite("plusBall", art_.sprite(art_.extraBall), at, {0.8f, 0.8f}, {1, 1, 1, 1}, "Pieces");
        return;
      case Piece::rotator:
        sprite("rotator", art_.sprite(art_.rotator), at, {0.9f, 0.9f}, {1, 1, 1, 1}, "Pieces");
        return;
    }
  }

  void board() {
    using P = Piece;
    // Rows from the top (row 8) down; column 0 is on the right.
    const P layout[7][9] = {
        {P::block, P::block, P::triBL, P::block, P::bombCross, P::block, P::triBR, P::block, P::block},
        {P::block, P::extraBall, P::block, P::block, P::block, P::laserRow, P::block, P::block, P::triTL},
        {P::triTR, P::block, P::block, P::bombRow, P::none, P::block, P::block, P::rotator, P::block},
        {P::block, P::block, P::none, P::block, P::block, P::block, P::bombArea, P::block, P::block},
        {P::none, P::block, P::triBL, P::block, P::laserColumn, P::block, P::block, P::triBR, P::none},
        {P::block, P::none, P::block, P::bombColumn, P::block, P::extraBall, P::block, P::none, P::block},
        {P::none, P::triTR, P::none, P::block, P::none, P::block, P::none, P::triTL, P::none},
    };
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 9; ++c) piece(layout[r][c], c, 8 - r, 1 + (r * 9 + c * 5) % 40);
    }
  }

  void aim() {
    // Aiming: the ball at the launch point, its count, the dotted preview to the wall and the bounce after it.
    const Vec2 launch{0.6f, kLaunchY + 0.13f};
    sprite("ballImageStart", art_.sprite(art_.ball), launch, {0.26f, 0.26f}, {1, 1, 1, 1}, "Effects");
    text("txtSllBallStart", "x25", launch + Vec2{0.55f, 0}, 0.34f, {1, 1, 1, 0.9f}, "Effects", 1);
    const Vec2 hit{-4.5f + 0.13f, -2.1f};
    const Vec2 bounce = hit + Vec2{-(hit.x - launch.x), hit.y - launch.y}.normalized() * 1.6f;
    line("lineRenderer1", launch, hit, 1.0f);
    line("lineRenderer2", hit, bounce, 0.6f);
    sprite("ballDim", art_.sprite(art_.ball), hit, {0.26f, 0.26f}, {1, 1, 1, 0.55f}, "Effects");
    // A block just hit: its outline flash grows and fades.
    sprite("effectTouchSquare", art_.sprite(art_.flash), cell(4, 5), {1.25f, 1.25f}, {1, 1, 1, 0.45f}, "Effects");
  }

  void line(const char* name, Vec2 from, Vec2 to, float alpha) {
    auto& aim = scene_.engine().createObject(name).addComponent<LineRenderer>();
    aim.setPositionCount(2);
    aim.setPosition(0, {from.x, from.y, 0});
    aim.setPosition(1, {to.x, to.y, 0});
    aim.setWidth(0.13f);
    aim.setSprite(art_.sprite(art_.dot), 0.26f);
    aim.setColor({1, 1, 1, alpha});
    aim.setEndColor(Color{1, 1, 1, alpha * 0.35f});
    aim.setSortingLayerName("Effects");
  }

  void header() {
    text("txtStage", "Stage - 12", {0, 7.55f}, 0.5f, {0.75f, 0.8f, 1, 1}, "Front", 1);
    text("txtScore", "1280", {0, 6.55f}, 0.95f, {1, 1, 1, 1}, "Front", 1);
    for (int i = 0; i < 3; ++i) {
      sprite("star", art_.sprite(i < 2 ? art_.starOn : art_.starOff), {-0.75f + 0.75f * static_cast<float>(i), 5.65f},
             {0.6f, 0.6f}, i < 2 ? Color{1, 0.82f, 0.25f, 1} : Color{1, 1, 1, 1}, "Front");
    }
  }

 private:
  test::RenderScene& scene_;
  Art art_;
};

TEST(BoardLook, DrawsAPolishedBoardToAPicture) {
  test::RenderScene scene;
  BoardLook look(scene);
  look.field();
  look.board();
  look.aim();
  look.header();
  const Image shot = scene.screenshot();
  const auto file = std::filesystem::path(QUINTAVEL_BINARY).parent_path() / "board-look.png";
  EXPECT_TRUE(PngFile::write(shot, file));
  std::printf("board look: %s, %d batches\n", file.string().c_str(), scene.render().stats().batches);

  // A block keeps its colour beside its number: the block at column 0, row 8 has value 1 (blue).
  const Vec2 edge = scene.camera().worldToScreen(BoardLook::cell(0, 8) + Vec2{-0.36f, 0.0f});
  const Rgba8 p = shot.at(static_cast<int>(edge.x), static_cast<int>(edge.y));
  EXPECT_GT(p.b, p.r + 60) << int(p.r) << "," << int(p.g) << "," << int(p.b);
  EXPECT_LE(scene.render().stats().batches, 8);
}

}  // namespace
}  // namespace qv
