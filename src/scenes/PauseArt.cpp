#include "scenes/PauseArt.h"

#include "platform/render/GlyphAtlas.h"
#include "platform/render/PicturePages.h"
#include "platform/render/TextureStore.h"
#include "scenes/GameArt.h"
#include "scenes/PicturePainter.h"
#include "scenes/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using qv::Color;
using qv::Image;
using qv::Vec2;

constexpr int kCellPixels = 64;  // a board cell on a page: nine of them fill its width
constexpr float kLeft = 32;      // the board's inner left edge on a page
constexpr float kTop = 16;
constexpr float kRight = kLeft + 9 * kCellPixels;
constexpr float kLaunchY = 446;  // the launch line on a page
constexpr float kBall = 26;      // drawn a little larger than in play, so a ball reads at a glance

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.8f, 0.22f, 1};
constexpr Color kDanger{1.0f, 0.25f, 0.3f, 1};
constexpr Color kHint{1, 1, 1, 0.85f};
constexpr Color kBeamCore{1.0f, 0.97f, 0.85f, 1};
constexpr Color kBeamGlow{1.0f, 0.55f, 0.2f, 0.45f};
constexpr Color kLaserGlow{0.45f, 0.9f, 1.0f, 0.45f};
constexpr Color kLaserCore{0.9f, 1.0f, 1.0f, 1};

Color with(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// A picture of the game's packed art as a picture of its own.
Image cut(const Image& atlas, const qv::Sprite& sprite) {
  Image out(sprite.pixelWidth, sprite.pixelHeight);
  const int x0 = static_cast<int>(std::lround(sprite.uv.u0 * static_cast<float>(atlas.width())));
  const int y0 = static_cast<int>(std::lround(sprite.uv.v0 * static_cast<float>(atlas.height())));
  for (int y = 0; y < out.height(); ++y) {
    const qv::Rgba8* row = atlas.pixels() + (y0 + y) * atlas.width() + x0;
    std::copy(row, row + out.width(), out.pixels() + y * out.width());
  }
  return out;
}

// Half the size, each pixel the alpha-weighted mean of four: the game's 128-pixel cells at a page's 64.
Image half(const Image& full) {
  Image out(full.width() / 2, full.height() / 2);
  const qv::Rgba8* in = full.pixels();
  qv::Rgba8* o = out.pixels();
  for (int y = 0; y < out.height(); ++y) {
    const qv::Rgba8* top = in + 2 * y * full.width();
    const qv::Rgba8* under = top + full.width();
    for (int x = 0; x < out.width(); ++x) {
      const qv::Rgba8 p[4] = {top[2 * x], top[2 * x + 1], under[2 * x], under[2 * x + 1]};
      int r = 0, g = 0, b = 0, alpha = 0;
      for (const qv::Rgba8& q : p) {
        r += q.r * q.a;
        g += q.g * q.a;
        b += q.b * q.a;
        alpha += q.a;
      }
      o[y * out.width() + x] =
          alpha ? qv::Rgba8{static_cast<std::uint8_t>(r / alpha), static_cast<std::uint8_t>(g / alpha),
                            static_cast<std::uint8_t>(b / alpha), static_cast<std::uint8_t>(alpha / 4)}
                : qv::Rgba8{};
    }
  }
  return out;
}

// The game's own pictures as a page draws them: the cell-sized ones halved once, the rest cut out whole.
struct Stamps {
  Stamps(const GameArt& art, const Image& atlas) {
    for (int c = 0; c < GameArt::kColors; ++c) {
      blocks[static_cast<std::size_t>(c)] =
          half(cut(atlas, art.block(GameArt::Shape::square, static_cast<BlockColor>(c))));
    }
    flash = half(cut(atlas, art.flash(GameArt::Shape::square)));
    bombBlock = half(cut(atlas, art.bombBlock()));
    for (int g = 0; g < 4; ++g)
      bombs[static_cast<std::size_t>(g)] = half(cut(atlas, art.bombGlyph(static_cast<BombGlyph>(g))));
    laserRow = cut(atlas, art.laser(LaserGlyph::row));
    extraBall = cut(atlas, art.extraBall());
    rotator = cut(atlas, art.rotator());
    ball = cut(atlas, art.ball());
    starOn = cut(atlas, art.star(true));
    starOff = cut(atlas, art.star(false));
    shard = cut(atlas, art.shard());
    particle = cut(atlas, art.particle());
  }
  std::array<Image, GameArt::kColors> blocks;
  Image flash, bombBlock;
  std::array<Image, 4> bombs;
  Image laserRow, extraBall, rotator, ball, starOn, starOff, shard, particle;
};

// The board's corner every page stands on.
void paintBase(PicturePainter& paint) {
  paint.fill(PieceArt::backgroundColor());
  paint.roundRect(kLeft - 10, kTop - 8, kRight - kLeft + 20, kLaunchY - kTop + 26, 26, PieceArt::boardColor());
  const Color wall{0.45f, 0.6f, 1.0f, 0.35f};
  paint.line({kLeft - 6, kTop + 20}, {kLeft - 6, kLaunchY - 4}, 5, wall);
  paint.line({kRight + 6, kTop + 20}, {kRight + 6, kLaunchY - 4}, 5, wall);
  paint.line({kLeft, kLaunchY + kBall * 0.5f + 2}, {kRight, kLaunchY + kBall * 0.5f + 2}, 2, {1, 1, 1, 0.12f});
}

// One page: the board's corner behind, and the pieces placed by cell.
class Page {
 public:
  /// A page painted on all of `picture`, the board's corner behind it.
  Page(Image& picture, const Stamps& stamps, const qv::GlyphAtlas& glyphs, const Image& glyphImage)
      : paint_(picture), stamps_(stamps), glyphs_(glyphs), glyphImage_(glyphImage) {
    paintBase(paint_);
  }

  PicturePainter& paint() { return paint_; }

  /// The middle of cell (column from the left, row from the top).
  static Vec2 cell(float column, float row) {
    return {kLeft + (column + 0.5f) * kCellPixels, kTop + (row + 0.5f) * kCellPixels};
  }
  void stamp(const Image& picture, Vec2 at, Color tint = kWhite, float size = kCellPixels) {
    // On whole pixels, so a picture at its own size is copied rather than resampled.
    const float x = std::round(at.x - 0.5f * size), y = std::round(at.y - 0.5f * size);
    paint_.draw(picture, x, y, size, size, tint);
  }
  void block(float column, float row, BlockColor color, int value, float alpha = 1) {
    const Vec2 at = cell(column, row);
    stamp(stamps_.blocks[static_cast<std::size_t>(color)], at, with(kWhite, alpha));
    number(std::to_string(value), at, 30, with(kWhite, alpha));
  }
  void flash(float column, float row) { stamp(stamps_.flash, cell(column, row)); }
  void bomb(float column, float row, int glyph, int value, float size = kCellPixels) {
    const Vec2 at = cell(column, row);
    stamp(stamps_.bombBlock, at, kWhite, size);
    stamp(stamps_.bombs[static_cast<std::size_t>(glyph)], at, kWhite, size);
    number(std::to_string(value), at, 26 * size / kCellPixels, kWhite);
  }
  void ball(Vec2 at, float alpha = 1) { stamp(stamps_.ball, at, with(kWhite, alpha), kBall); }
  void number(const std::string& text, Vec2 at, float height, Color color) {
    paint_.number(glyphs_, glyphImage_, text, at, height, color);
  }
  /// A row of ball-sized dots from `a` to `b`, fading from `from` to `to`, as the aim preview draws.
  void dots(Vec2 a, Vec2 b, float from, float to) {
    const float length = (b - a).length();
    const int count = std::max(2, static_cast<int>(length / 22));
    for (int i = 0; i <= count; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(count);
      paint_.disc(a + (b - a) * t, 5, with(kWhite, from + (to - from) * t));
    }
  }
  /// A fading trail of balls along a path, the newest at its end.
  void trail(const std::vector<Vec2>& path, int balls) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) paint_.line(path[i], path[i + 1], 3, with(kWhite, 0.22f));
    float total = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) total += (path[i + 1] - path[i]).length();
    for (int k = 0; k < balls; ++k) {
      float along = total * (1.0f - 0.13f * static_cast<float>(k));
      std::size_t i = 0;
      while (i + 2 < path.size() && along > (path[i + 1] - path[i]).length())
        along -= (path[i + 1] - path[i]).length(), ++i;
      const Vec2 d = path[i + 1] - path[i];
      ball(path[i] + d * (std::min(along, d.length()) / std::max(d.length(), 1.0f)),
           1.0f - 0.1f * static_cast<float>(k));
    }
  }
  void shards(Vec2 at) {
    const Vec2 bits[] = {{-26, -18}, {20, -26}, {30, 8}, {-30, 16}, {4, 30}, {-6, -34}};
    for (const Vec2 b : bits) stamp(stamps_.shard, at + b, PieceArt::blockColor(BlockColor::orange), 20);
    stamp(stamps_.particle, at, with(kWhite, 0.8f), 56);
  }
  void beamAcross(float y, Color glow, Color core) {
    paint_.line({kLeft + 4, y}, {kRight - 4, y}, 30, glow);
    paint_.line({kLeft + 4, y}, {kRight - 4, y}, 8, core);
  }
  void dangerLine() {
    paint_.line({kLeft, 402}, {kRight, 402}, 14, with(kDanger, 0.25f));
    paint_.line({kLeft, 402}, {kRight, 402}, 4, kDanger);
  }

  const Stamps& stamps() const { return stamps_; }

 private:
  PicturePainter paint_;
  const Stamps& stamps_;
  const qv::GlyphAtlas& glyphs_;
  const Image& glyphImage_;
};

void aiming(Page& p) {
  p.block(1, 0, BlockColor::blue, 6);
  p.block(2, 0, BlockColor::green, 4);
  p.block(5, 1, BlockColor::purple, 9);
  p.block(6, 0, BlockColor::red, 12);
  p.block(7, 1, BlockColor::orange, 3);
  const Vec2 launch{380, kLaunchY};
  const Vec2 wallHit{kLeft + 8, 182};
  p.dots(launch, wallHit, 0.95f, 0.55f);
  p.dots(wallHit, {150, 80}, 0.5f, 0.15f);
  p.ball(launch);
  p.number("x8", launch + Vec2{0, -28}, 24, kWhite);
  // The finger on the aim, dragged where the balls should go.
  const Vec2 finger{230, 332};
  p.paint().disc(finger, 34, {1, 1, 1, 0.18f});
  p.paint().ring(finger, 34, 5, kHint);
  p.paint().disc(finger, 12, kHint);
  p.paint().arrow(finger + Vec2{60, 40}, finger + Vec2{22, 14}, 7, with(kGold, 0.9f));
}

void volley(Page& p) {
  p.block(2, 1, BlockColor::green, 5);
  p.block(3, 1, BlockColor::blue, 7);
  p.block(6, 2, BlockColor::pink, 4);
  p.block(1, 3, BlockColor::yellow, 2);
  const Vec2 launch{450, kLaunchY};
  const std::vector<Vec2> path{launch, {256, 130}, {kLeft + 12, 310}, {120, kLaunchY}};
  p.trail(path, 6);
  p.flash(3, 1);
  // Home: the first ball fixes the next launch point, the others glide along the line to it.
  const Vec2 home{120, kLaunchY};
  p.paint().ring(home, 22, 4, kGold);
  p.ball({560, kLaunchY}, 0.9f);
  p.ball({480, kLaunchY}, 0.9f);
  p.paint().arrow({440, kLaunchY - 26}, {200, kLaunchY - 26}, 6, with(kGold, 0.9f));
}

void breaking(Page& p) {
  // A hit takes one off: 2 becomes 1, and a block at 0 breaks and scores.
  const float row = 1.6f;
  p.block(0.8f, row, BlockColor::blue, 2);
  p.ball(Page::cell(0.8f, row) + Vec2{6, 46});
  p.paint().arrow(Page::cell(0.8f, row) + Vec2{6, 120}, Page::cell(0.8f, row) + Vec2{6, 64}, 5, with(kWhite, 0.5f));
  p.paint().arrow(Page::cell(1.7f, row), Page::cell(3.1f, row), 8, kGold);
  p.block(4, row, BlockColor::blue, 1);
  p.flash(4, row);
  p.paint().arrow(Page::cell(4.9f, row), Page::cell(6.3f, row), 8, kGold);
  p.shards(Page::cell(7.2f, row));
  p.number("+10", Page::cell(7.2f, row) + Vec2{0, -70}, 40, kGold);
  // Every block broken in the same volley scores 10 more than the one before.
  const float scores = 4.6f;
  const char* gains[] = {"+10", "+20", "+30"};
  for (int i = 0; i < 3; ++i) {
    const Vec2 at = Page::cell(1.2f + 3.0f * static_cast<float>(i), scores);
    p.shards(at);
    p.number(gains[i], at + Vec2{0, 62}, 34 + 6 * static_cast<float>(i), kGold);
  }
}

void advance(Page& p) {
  // The row coming in at the top, the board moving down one step, the red line at the bottom.
  for (int c = 1; c < 8; c += 2) p.block(static_cast<float>(c), 0, BlockColor::pink, 8, 0.45f);
  p.block(2, 1.2f, BlockColor::blue, 5);
  p.block(5, 1.2f, BlockColor::green, 9);
  p.block(3, 2.4f, BlockColor::orange, 3);
  p.block(6, 3.6f, BlockColor::purple, 6);
  p.block(1, 4.8f, BlockColor::red, 4);
  for (const float x : {kLeft + 20, kRight - 20}) p.paint().arrow({x, 90}, {x, 250}, 10, kGold);
  p.paint().arrow({410, 170}, {410, 230}, 8, with(kGold, 0.8f));
  p.dangerLine();
  p.paint().disc(Page::cell(1, 4.8f) + Vec2{0, 34}, 16, with(kDanger, 0.5f));
}

void bombs(Page& p) {
  // The four kinds, then a row bomb going off.
  for (int g = 0; g < 4; ++g) p.bomb(0.7f + 2.2f * static_cast<float>(g), 0.35f, g, 1, 84);
  const float row = 3.5f;
  p.block(0, row, BlockColor::blue, 5, 0.35f);
  p.block(1, row, BlockColor::green, 7, 0.35f);
  p.block(3, row, BlockColor::pink, 3, 0.35f);
  p.block(6, row, BlockColor::yellow, 9, 0.35f);
  p.block(7, row, BlockColor::red, 4, 0.35f);
  p.beamAcross(Page::cell(0, row).y, kBeamGlow, kBeamCore);
  p.shards(Page::cell(4, row));
  p.block(2, 5.4f, BlockColor::purple, 6);
  p.block(6, 5.4f, BlockColor::orange, 2);
}

void lasers(Page& p) {
  const float row = 3;
  const Vec2 laser = Page::cell(4.5f, row);
  p.trail({{300, kLaunchY}, laser + Vec2{4, 10}, {360, 40}}, 4);
  p.beamAcross(laser.y, kLaserGlow, kLaserCore);
  p.block(0, row, BlockColor::blue, 6);
  p.block(2, row, BlockColor::green, 3);
  p.block(7, row, BlockColor::purple, 8);
  p.block(8, row, BlockColor::red, 2);
  for (const int c : {0, 2, 7, 8}) p.flash(static_cast<float>(c), row);
  p.stamp(p.stamps().laserRow, laser, kWhite, 88);
  p.block(2, 0.5f, BlockColor::orange, 5);
  p.block(6, 0.5f, BlockColor::pink, 7);
}

void extraBalls(Page& p) {
  const Vec2 plus = Page::cell(4, 2.5f);
  p.stamp(p.stamps().extraBall, plus, kWhite, 76);
  p.trail({{200, kLaunchY}, plus + Vec2{-8, 18}}, 3);
  p.number("+1", plus + Vec2{0, -76}, 48, kGold);
  p.block(1, 0.5f, BlockColor::blue, 4);
  p.block(7, 1, BlockColor::green, 6);
  // Next turn: one ball more to shoot.
  const Vec2 launch{470, kLaunchY};
  p.ball(launch);
  p.number("x5", launch + Vec2{-70, -28}, 28, with(kWhite, 0.6f));
  p.paint().arrow(launch + Vec2{-44, -28}, launch + Vec2{-14, -28}, 4, with(kGold, 0.9f));
  p.number("x6", launch + Vec2{22, -28}, 30, kGold);
}

void rotators(Page& p) {
  const Vec2 hub = Page::cell(4, 4);
  p.trail({{230, kLaunchY}, hub + Vec2{-20, 44}}, 3);
  // Kicked steeply upward: to the left three times in five, else to the right.
  p.paint().arrow(hub + Vec2{-30, -50}, hub + Vec2{-160, -220}, 10, kGold);
  p.paint().arrow(hub + Vec2{30, -50}, hub + Vec2{160, -220}, 6, with(kGold, 0.5f));
  p.stamp(p.stamps().rotator, hub, kWhite, 104);
  p.block(1, 0, BlockColor::purple, 7);
  p.block(4, 0, BlockColor::blue, 5);
  p.block(7, 0, BlockColor::orange, 9);
}

void starsAndContinue(Page& p) {
  PicturePainter& paint = p.paint();
  // The score bar: a star at each mark the score passes.
  const float barY = 64;
  paint.roundRect(90, barY - 14, 460, 28, 14, {0.04f, 0.05f, 0.12f, 1});
  paint.roundRect(94, barY - 10, 330, 20, 10, kGold);
  const Image& on = p.stamps().starOn;
  const Image& off = p.stamps().starOff;
  p.stamp(on, {112, barY}, kWhite, 70);
  p.stamp(on, {416, barY}, kWhite, 70);
  p.stamp(off, {548, barY}, kWhite, 70);
  // Lost: a video lifts the board four rows, once a level.
  p.dangerLine();
  for (int c = 1; c < 8; c += 3) p.block(static_cast<float>(c), 5.55f, BlockColor::red, 5, 0.55f);
  for (int c = 1; c < 8; c += 3) p.block(static_cast<float>(c), 2.4f, BlockColor::red, 5);
  for (const float x : {150.0f, 490.0f}) paint.arrow({x, 360}, {x, 220}, 10, kGold);
  paint.roundRect(262, 222, 116, 84, 18, {0.3f, 0.82f, 0.42f, 1});
  paint.triangle({302, 242}, {302, 286}, {342, 264}, kWhite);
}

// A white speaker; sound waves beside it, or a cross when muted.
void speaker(PicturePainter& paint, bool on) {
  paint.roundRect(18, 46, 26, 36, 5, kWhite);
  paint.triangle({38, 50}, {72, 20}, {72, 108}, kWhite);
  paint.triangle({38, 50}, {72, 108}, {38, 78}, kWhite);
  if (on) {
    paint.arc({72, 64}, 22, 9, -0.9f, 0.9f, kWhite);
    paint.arc({72, 64}, 42, 9, -0.9f, 0.9f, kWhite);
  } else {
    paint.line({86, 44}, {118, 84}, 11, kWhite);
    paint.line({86, 84}, {118, 44}, 11, kWhite);
  }
}

}  // namespace

// What the pages are painted from, gathered when the first one is painted.
struct PauseArt::PageKit {
  Image paint(int page) {
    using Painting = void (*)(Page&);
    static constexpr Painting kPaintings[kPages] = {aiming, volley,     breaking, advance,         bombs,
                                                    lasers, extraBalls, rotators, starsAndContinue};
    if (!stamps)
      stamps =
          std::make_unique<Stamps>(art, textures.image(art.block(GameArt::Shape::square, BlockColor::red).texture));
    static const Image noGlyphs;
    Image picture(kPageWidth, kPageHeight);
    Page on(picture, *stamps, glyphs, haveNumbers ? textures.image(glyphs.texture()) : noGlyphs);
    kPaintings[page - 1](on);
    return picture;
  }

  const GameArt& art;
  const qv::TextureStore& textures;
  const qv::GlyphAtlas& glyphs;
  const bool haveNumbers;
  std::unique_ptr<Stamps> stamps;
};

PauseArt::PauseArt(qv::TextureStore& textures, const GameArt& art, qv::FontLibrary& fonts, qv::GlyphAtlas& glyphs,
                   qv::PicturePages* pages) {
  // The glyph texture is made now: a page is painted while the store hands out a texture, when it can't grow.
  const bool haveNumbers = glyphs.ready(fonts, textures);
  const auto kit = std::make_shared<PageKit>(PageKit{art, textures, glyphs, haveNumbers, nullptr});
  for (int i = 0; i < kPages; ++i) {
    pages_[static_cast<std::size_t>(i)] =
        textures.sprite(textures.addPainted(kPageWidth, kPageHeight, [kit, page = i + 1] { return kit->paint(page); }));
  }

  // The two icons side by side, apart enough that filtering keeps each off the other.
  constexpr int kGutter = 4;
  constexpr int kIcon = 128;
  Image icons(2 * (kIcon + kGutter), kIcon + kGutter);
  const qv::PixelRect on{kGutter / 2, kGutter / 2, kIcon, kIcon},
      off{kIcon + kGutter + kGutter / 2, kGutter / 2, kIcon, kIcon};
  PicturePainter onPainter(icons, on), offPainter(icons, off);
  speaker(onPainter, true);
  speaker(offPainter, false);
  const float w = static_cast<float>(icons.width()), h = static_cast<float>(icons.height());
  qv::Sprite both = pages ? pages->add(textures, icons) : qv::Sprite{};
  if (!both.valid()) both = textures.sprite(textures.add(std::move(icons)));
  for (auto [area, sprite] : {std::pair{on, &soundOn_}, std::pair{off, &soundOff_}}) {
    sprite->texture = both.texture;
    sprite->uv =
        qv::within(both.uv, {static_cast<float>(area.x) / w, static_cast<float>(area.y) / h,
                             static_cast<float>(area.x + area.w) / w, static_cast<float>(area.y + area.h) / h});
    sprite->pixelWidth = area.w;
    sprite->pixelHeight = area.h;
  }
}
