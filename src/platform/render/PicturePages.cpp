#include "platform/render/PicturePages.h"

#include "platform/render/Atlas.h"
#include "platform/render/TextureStore.h"

#include <algorithm>

namespace qv {

Sprite PicturePages::add(TextureStore& textures, const Image& picture) {
  const int width = picture.width() + 2 * Atlas::kPadding;
  const int height = picture.height() + 2 * Atlas::kPadding;
  if (picture.empty() || width > kPageWidth) return {};
  int x = 0, y = 0;
  Page* page = nullptr;
  for (Page& p : pages_) {
    if (place(p, width, height, x, y)) {
      page = &p;
      break;
    }
  }
  if (!page) {
    page = newPage(textures, height);
    if (!page || !place(*page, width, height, x, y)) return {};
  }
  // The box's rim stays clear, so filtering at the picture's edge never reaches a neighbour.
  Image& on = *page->image;
  for (int row = 0; row < height; ++row) {
    Rgba8* out = on.pixels() + static_cast<std::ptrdiff_t>(y + row) * on.width() + x;
    std::fill(out, out + width, Rgba8{255, 255, 255, 0});
    const int from = row - Atlas::kPadding;
    if (from < 0 || from >= picture.height()) continue;
    const Rgba8* in = picture.pixels() + static_cast<std::ptrdiff_t>(from) * picture.width();
    std::copy(in, in + picture.width(), out + Atlas::kPadding);
  }
  textures.changed(page->texture);
  ++page->pictures;
  const float u = 1.0f / static_cast<float>(on.width()), v = 1.0f / static_cast<float>(on.height());
  const int left = x + Atlas::kPadding, top = y + Atlas::kPadding;
  return {page->texture,
          {static_cast<float>(left) * u, static_cast<float>(top) * v, static_cast<float>(left + picture.width()) * u,
           static_cast<float>(top + picture.height()) * v},
          picture.width(),
          picture.height()};
}

void PicturePages::remove(const Sprite& picture) {
  for (Page& page : pages_) {
    if (page.texture != picture.texture || page.pictures == 0) continue;
    if (--page.pictures == 0) {
      page.shelves.clear();
      page.bottom = kWhiteSide;
    }
    return;
  }
}

// A page tall enough for a first box of `height` with the usual room below it.
PicturePages::Page* PicturePages::newPage(TextureStore& textures, int height) {
  if (pageCount() == kMaxPages) return nullptr;
  const int pageHeight = std::min(kWhiteSide + height + kPageHeight, Image::kMaxSide);
  Page fresh;
  fresh.image = std::make_shared<Image>(kPageWidth, pageHeight, Rgba8{255, 255, 255, 0});
  if (fresh.image->empty()) return nullptr;
  for (int k = 0; k < kWhiteSide * kWhiteSide; ++k) fresh.image->at(k % kWhiteSide, k / kWhiteSide).a = 255;
  fresh.bottom = kWhiteSide;
  fresh.texture = textures.add(std::shared_ptr<const Image>(fresh.image));
  if (fresh.texture.id < 0) return nullptr;
  pages_.push_back(std::move(fresh));
  return &pages_.back();
}

// Finds room for a `width` x `height` box: on a shelf tall enough and not much taller, else on a new shelf
// below the others, else on the lowest shelf tall enough that has room.
bool PicturePages::place(Page& page, int width, int height, int& x, int& y) {
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves) {
    if (shelf.height < height || shelf.used + width > kPageWidth) continue;
    if (shelf.height <= height + height / 2) {
      best = &shelf;
      break;
    }
    if (!best || shelf.height < best->height) best = &shelf;
  }
  const bool tight = best && best->height <= height + height / 2;
  if (!tight && page.bottom + height <= page.image->height()) {
    page.shelves.push_back({page.bottom, height, 0});
    page.bottom += height;
    best = &page.shelves.back();
  }
  if (!best) return false;
  x = best->used;
  y = best->y;
  best->used += width;
  return true;
}

void PagedPicture::keep(PicturePages* pages, TextureStore& textures, Image picture) {
  forget(pages, textures);
  if (pages) sprite_ = pages->add(textures, picture);
  own_ = !sprite_.valid();
  if (own_) sprite_ = textures.sprite(textures.add(std::move(picture)));
}

void PagedPicture::forget(PicturePages* pages, TextureStore& textures) {
  if (!sprite_.valid()) return;
  if (own_) {
    textures.release(sprite_.texture);
  } else if (pages) {
    pages->remove(sprite_);
  }
  sprite_ = {};
}

}  // namespace qv
