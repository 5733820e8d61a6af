/*
 * Draws the game's pictures once and packs them into a single texture. The constructor works in
 * two passes: it first collects images and notes which sprite member each belongs to, then packs,
 * uploads and fills in those sprites. Coloured versions come from multiplying one grey picture by
 * a tint, so a shape is drawn once and recoloured.
 */
#include "scenes/GameArt.h"

#include "platform/render/Atlas.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using qv::ArtKit;
using qv::Image;

constexpr int kCell = 128;  // close to a cell's size on a phone, so sampling stays crisp
constexpr qv::Color kStarGold{1.0f, 0.8f, 0.22f, 1};

// Multiplies a greyscale picture by `tint`, as a coloured copy.
Image tinted(const Image& base, qv::Color tint) {
  Image out = base;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      qv::Rgba8& p = out.at(x, y);
      // Multiplies and drops the fraction: a green value of 200 under a tint of 0.8 becomes 160.
      // The clamp keeps a tint above 1 from overflowing the byte, and alpha is left as it was.
      p.r = static_cast<std::uint8_t>(std::clamp(p.r * tint.r, 0.0f, 255.0f));
      p.g = static_cast<std::uint8_t>(std::clamp(p.g * tint.g, 0.0f, 255.0f));
      p.b = static_cast<std::uint8_t>(std::clamp(p.b * tint.b, 0.0f, 255.0f));
    }
  }
  return out;
}

Image shapeImage(GameArt::Shape shape, qv::ShapeLook look) {
  switch (shape) {
    case GameArt::Shape::square: return ArtKit::block(kCell, look);
    case GameArt::Shape::bottomLeft: return ArtKit::triangle(qv::TriangleCorner::bottomLeft, kCell, look);
    case GameArt::Shape::bottomRight: return ArtKit::triangle(qv::TriangleCorner::bottomRight, kCell, look);
    case GameArt::Shape::topLeft: return ArtKit::triangle(qv::TriangleCorner::topLeft, kCell, look);
    case GameArt::Shape::topRight: return ArtKit::triangle(qv::TriangleCorner::topRight, kCell, look);
  }
  // Reached only by a value outside the enum; it yields an empty image.
  return {};
}

}  // namespace

GameArt::GameArt(qv::TextureStore& textures) {
  qv::Atlas atlas;
  // Each picture is added with the sprite it becomes; the sprites are filled once the atlas is packed.
  std::vector<std::pair<int, qv::Sprite*>> wanted;
  // Keeps the atlas id beside the address of the sprite to fill. The addresses point at members of
  // this object, so they stay valid for the whole constructor.
  auto add = [&](Image image, qv::Sprite& sprite) { wanted.emplace_back(atlas.add(std::move(image)), &sprite); };

  // The index is cast straight to a shape, so `kShapes` and `kColors` must agree with their enums.
  // Five shapes in eight colours give 40 tiles from five grey drawings.
  for (int s = 0; s < kShapes; ++s) {
    const auto shape = static_cast<Shape>(s);
    const Image base = shapeImage(shape, qv::ShapeLook::solid);
    for (int c = 0; c < kColors; ++c) add(tinted(base, ArtKit::blockColor(static_cast<qv::BlockColor>(c))), blocks_[s][c]);
    add(shapeImage(shape, qv::ShapeLook::flash), flashes_[s]);
    // There is one bomb tile, made from the square; the other shapes have none.
    if (shape == Shape::square) add(tinted(base, bombTint()), bombBlock_);
  }
  for (int g = 0; g < 4; ++g) add(ArtKit::bombGlyph(static_cast<qv::BombGlyph>(g), kCell), bombGlyphs_[g]);
  for (int g = 0; g < 3; ++g) add(ArtKit::laser(static_cast<qv::LaserGlyph>(g), kCell), lasers_[g]);
  add(ArtKit::extraBall(kCell), extraBall_);
  add(ArtKit::rotator(kCell), rotator_);
  add(ArtKit::ball(48), ball_);
  add(tinted(ArtKit::star(96, true), kStarGold), starOn_);  // earned stars shine gold wherever they show
  add(ArtKit::star(96, false), starOff_);
  add(ArtKit::beam(256, 32), beam_);
  add(ArtKit::particle(32), particle_);
  add(ArtKit::shard(32), shard_);
  add(ArtKit::roundButton(128), roundButton_);
  add(ArtKit::panel(192, 192, 40), panel_);
  add(ArtKit::padlock(64), padlock_);
  const Image ribbon = ArtKit::panel(380, 90, 40);
  add(tinted(ribbon, {1.0f, 0.78f, 0.2f, 1}), headlineComplete_);
  add(tinted(ribbon, {0.92f, 0.3f, 0.32f, 1}), headlineFail_);
  add(ArtKit::panel(372, 440, 18), board_);

  // Packing has to come before the upload and the loop: the ids get their places in the picture
  // here, and the sprites are cut from those places.
  atlas.pack(2048);
  const qv::TextureHandle texture = textures.add(atlas.image());
  for (auto& [id, sprite] : wanted) *sprite = qv::TextureStore::sprite(texture, atlas, id);
}
