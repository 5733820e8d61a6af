#pragma once
// Small pictures made at run time (rendered texts, the glyphs, icons) packed onto a few shared textures
// (pages), so a screen of labels and icons draws from one texture instead of one each. A picture takes a box
// on a shelf of a page; a page whose pictures have all gone is emptied and filled afresh. Each page holds a
// little opaque white too, for plain colour to draw from.

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

#include <memory>
#include <vector>

namespace qv {

class TextureStore;

class PicturePages {
 public:
  static constexpr int kPageWidth = 1024;
  /// Room a page keeps below the picture that opened it.
  static constexpr int kPageHeight = 384;
  /// Past this many pages a picture gets no box: its owner draws it from a texture of its own.
  static constexpr int kMaxPages = 8;

  /// Puts `picture` on a page; an invalid sprite when it is wider than a page, or every page is full.
  Sprite add(TextureStore& textures, const Image& picture);
  /// Gives back the box `picture` took; a sprite that is not on a page is left alone.
  void remove(const Sprite& picture);
  /// How many pages there are.
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // width taken from the left
  };
  struct Page {
    TextureHandle texture;
    std::shared_ptr<Image> image;
    std::vector<Shelf> shelves;
    int bottom = 0;  // height taken by the white square and the shelves
    int pictures = 0;
  };
  static constexpr int kWhiteSide = 3;  // of the white square above the shelves

  static bool place(Page& page, int width, int height, int& x, int& y);
  Page* newPage(TextureStore& textures, int height);

  std::vector<Page> pages_;
};

/// One picture kept where it draws best: a box of the shared pages, or a texture of its own when they have no
/// room (or there are none).
class PagedPicture {
 public:
  /// Keeps `picture` in place of what was kept before.
  void keep(PicturePages* pages, TextureStore& textures, Image picture);
  /// Gives back what is kept.
  void forget(PicturePages* pages, TextureStore& textures);
  /// Where the picture is drawn from; invalid when none is kept.
  const Sprite& sprite() const { return sprite_; }

 private:
  Sprite sprite_;
  bool own_ = false;  // a texture of its own, not a box of a page
};

}  // namespace qv
