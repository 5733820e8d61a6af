#include "scenes/GameArt.h"

#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

namespace {

using qv::ArtKit;
using qv::Image;

constexpr int kCell = 128;  // close to a cell's size on a phone, so sampling stays crisp
constexpr qv::Color kStarGold{1.0f, 0.8f, 0.22f, 1};
constexpr int kBoardWidth = 372;
constexpr int kBoardHeight = 440;
constexpr int kBoardRadius = 18;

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
    case GameArt::Shape::square: return PieceArt::block(kCell, look);
    case GameArt::Shape::bottomLeft: return PieceArt::triangle(TriangleCorner::bottomLeft, kCell, look);
    case GameArt::Shape::bottomRight: return PieceArt::triangle(TriangleCorner::bottomRight, kCell, look);
    case GameArt::Shape::topLeft: return PieceArt::triangle(TriangleCorner::topLeft, kCell, look);
    case GameArt::Shape::topRight: return PieceArt::triangle(TriangleCorner::topRight, kCell, look);
  }
  return {};
}

std::mutex sheetMutex;
std::shared_future<std::shared_ptr<const GameArt::Sheet>> sheetPainting;

}  // namespace

GameArt::Sheet GameArt::paint() {
  qv::Atlas atlas;
  // Added in a fixed order, which fixes the layout; each picture remembers the sprite it becomes.
  std::vector<std::pair<int, int>> wanted;  // atlas id, sprite
  auto add = [&](Image image, int sprite) { wanted.emplace_back(atlas.add(std::move(image)), sprite); };

  for (int s = 0; s < kShapes; ++s) {
    const auto shape = static_cast<Shape>(s);
    const Image base = shapeImage(shape, qv::ShapeLook::solid);
    for (int c = 0; c < kColors; ++c) {
      add(tinted(base, PieceArt::blockColor(static_cast<BlockColor>(c))), kBlocks + s * kColors + c);
    }
    add(shapeImage(shape, qv::ShapeLook::flash), kFlashes + s);
    if (shape == Shape::square) add(tinted(base, bombTint()), kBombBlock);
  }
  for (int g = 0; g < 4; ++g) add(PieceArt::bombGlyph(static_cast<BombGlyph>(g), kCell), kBombGlyphs + g);
  for (int g = 0; g < 3; ++g) add(PieceArt::laser(static_cast<LaserGlyph>(g), kCell), kLasers + g);
  add(PieceArt::extraBall(kCell), kExtraBall);
  add(PieceArt::rotator(kCell), kRotator);
  add(ArtKit::ball(48), kBall);
  add(tinted(ArtKit::star(96, true), kStarGold), kStarOn);  // earned stars shine gold wherever they show
  add(ArtKit::star(96, false), kStarOff);
  add(ArtKit::beam(256, 32), kBeam);
  add(ArtKit::particle(32), kParticle);
  add(ArtKit::shard(32), kShard);
  add(ArtKit::roundButton(128), kRoundButton);
  add(ArtKit::panel(192, 192, 40), kPanel);
  add(ArtKit::padlock(64), kPadlock);
  const Image ribbon = ArtKit::panel(380, 90, 40);
  add(tinted(ribbon, {1.0f, 0.78f, 0.2f, 1}), kHeadlineComplete);
  add(tinted(ribbon, {0.92f, 0.3f, 0.32f, 1}), kHeadlineFail);
  add(ArtKit::panel(kBoardWidth, kBoardHeight, kBoardRadius), kBoard);

  atlas.pack(2048);
  Sheet sheet;
  for (const auto& [id, sprite] : wanted) sheet.places[static_cast<std::size_t>(sprite)] = atlas.rect(id);
  sheet.picture = atlas.takeImage();
  return sheet;
}

void GameArt::paintAhead() {
  const std::lock_guard lock(sheetMutex);
  if (sheetPainting.valid()) return;
  sheetPainting = std::async(std::launch::async, [] { return std::make_shared<const Sheet>(paint()); }).share();
}

std::shared_ptr<const GameArt::Sheet> GameArt::sheet() {
  std::shared_future<std::shared_ptr<const Sheet>> painting;
  {
    const std::lock_guard lock(sheetMutex);
    if (!sheetPainting.valid()) {
      sheetPainting = std::async(std::launch::deferred, [] { return std::make_shared<const Sheet>(paint()); }).share();
    }
    painting = sheetPainting;
  }
  return painting.get();
}

GameArt::GameArt(qv::TextureStore& textures) {
  const std::shared_ptr<const Sheet> painted = sheet();
  const qv::TextureHandle texture = textures.add(std::shared_ptr<const Image>(painted, &painted->picture));
  const float w = static_cast<float>(painted->picture.width()), h = static_cast<float>(painted->picture.height());
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    const qv::PixelRect& r = painted->places[i];
    if (r.w == 0 || r.h == 0) continue;
    sprites_[i] = {texture,
                   {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.w) / w,
                    static_cast<float>(r.y + r.h) / h},
                   r.w,
                   r.h};
  }
}

qv::ArtKit::PanelRim GameArt::boardRim() { return ArtKit::panelRim(kBoardWidth, kBoardHeight); }

float GameArt::boardCorner() { return kBoardRadius + boardRim().bottom; }
