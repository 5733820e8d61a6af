#include "platform/render/PictureBytes.h"

#include "platform/render/PngFile.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace qv {
namespace {

std::string pngOf(const Image& image) {
  const test::TempDir dir;
  PngFile::write(image, dir.path() / "p.png");
  std::ifstream in(dir.path() / "p.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string bigEndian16(int value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }

// A baseline JPEG's segments up to its image data: SOI, an APP0 to skip, SOF0 with the size, then the scan header.
std::string jpegHeader(int width, int height) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  bytes += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5) + bigEndian16(height) + bigEndian16(width);
  bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
  return bytes + std::string("\xFF\xDA\x00\x0C\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 14);
}

// A real JPEG of `width` x `height`, as the encoder writes it.
std::string jpegOf(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  std::string bytes(1 << 16, '\0');
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const bool saved = surface && out && IMG_SaveJPG_RW(surface, out, 0, 90) == 0;
  bytes.resize(saved ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
  if (out) SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return bytes;
}

// A JPEG that shows a small frame to a naive walk of its segments and a large one to the decoder: after SOI
// a stuffed "FF 00" that the walk takes for a segment (with a length) and the decoder for stray bytes; the
// walk's "segment" covers the real frame and lands inside an APP1 payload that holds a decoy frame, which the
// decoder skips with the rest of the APP1.
std::string jpegBomb(int width, int height) {
  const std::string real = jpegOf(8, 8);
  const std::size_t frame = real.find("\xFF\xC0");
  if (real.empty() || frame == std::string::npos) return {};
  const std::size_t frameLength = 2 + static_cast<unsigned char>(real[frame + 3]);
  std::string bigFrame = real.substr(frame, frameLength);
  bigFrame.replace(5, 4, bigEndian16(height) + bigEndian16(width));
  std::string decoy = bigFrame;
  decoy.replace(5, 4, bigEndian16(64) + bigEndian16(64));
  const std::string app1 = "\xFF\xE1" + bigEndian16(static_cast<int>(2 + decoy.size()));
  std::string bomb = real.substr(0, 2);
  bomb += std::string("\xFF\x00", 2) + bigEndian16(static_cast<int>(2 + bigFrame.size() + app1.size()));
  bomb += bigFrame + app1 + decoy;
  return bomb + real.substr(2, frame - 2) + real.substr(frame + frameLength);
}

TEST(PictureBytes, ReadsTheSizeFromTheHeaderAlone) {
  // 24 bytes reach just past the height: 8 of signature, 8 of chunk length and type, then 4 each
  // for width and height.
  const auto png = PictureBytes::inspect(pngOf(Image(37, 12)).substr(0, 24));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->format, PictureHeader::Format::png);
  EXPECT_EQ(png->width, 37);
  EXPECT_EQ(png->height, 12);

  const auto jpeg = PictureBytes::inspect(jpegHeader(5000, 4000));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->format, PictureHeader::Format::jpeg);
  EXPECT_EQ(jpeg->width, 5000);
  EXPECT_EQ(jpeg->height, 4000);
}

TEST(PictureBytes, TheHeaderCheckReadsAJpegsSizeAsTheDecoderDoes) {
  const std::string bomb = jpegBomb(1500, 700);
  ASSERT_FALSE(bomb.empty());
  const auto header = PictureBytes::inspect(bomb);
  ASSERT_TRUE(header);
  const Image decoded = PictureBytes::decode(bomb);
  EXPECT_EQ(decoded.width(), 1500);
  EXPECT_EQ(decoded.height(), 700);
  EXPECT_EQ(header->width, decoded.width());
  EXPECT_EQ(header->height, decoded.height());

  const auto huge = PictureBytes::inspect(jpegBomb(30000, 30000));  // 2.7 GB to decode: only measured
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->width, 30000);
  EXPECT_EQ(huge->height, 30000);
}

// A JPEG in print inks, stored inverted as Adobe's encoders write them (255: no ink): 8-pixel columns of
// `inks` (cyan, magenta, yellow, black), one 8x8 block each, so no colour bleeds into the next.
std::string cmykJpegOf(const std::vector<std::array<JSAMPLE, 4>>& inks) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(8 * inks.size());
  info.image_height = 8;
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  for (const auto& ink : inks) {
    for (int x = 0; x < 8; ++x) row.insert(row.end(), ink.begin(), ink.end());
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

TEST(PictureBytes, DecodesAJpegInPrintInksIntoTheColoursItPrints) {
  const Image decoded = PictureBytes::decode(cmykJpegOf({{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}}));
  ASSERT_EQ(decoded.width(), 24);
  ASSERT_EQ(decoded.height(), 8);
  const auto near = [](Rgba8 seen, Rgba8 wanted) {
    return std::abs(seen.r - wanted.r) <= 6 && std::abs(seen.g - wanted.g) <= 6 && std::abs(seen.b - wanted.b) <= 6 &&
           seen.a == wanted.a;
  };
  EXPECT_PRED2(near, decoded.at(3, 4), (Rgba8{255, 0, 0, 255}));       // magenta and yellow: red
  EXPECT_PRED2(near, decoded.at(11, 4), (Rgba8{0, 0, 255, 255}));      // cyan and magenta: blue
  EXPECT_PRED2(near, decoded.at(19, 4), (Rgba8{128, 128, 128, 255}));  // half black: grey, and opaque
}

TEST(PictureBytes, AJpegIsDecodedAsAJpegWhateverElseItsBytesLookLike) {
  // A JPEG that a guess from the content takes for SVG: a marker without a length after SOI misleads a
  // naive walk of the segments, and a comment segment holds an SVG picture of another size.
  const std::string jpeg = jpegOf(16, 8);
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
      "<rect width=\"300\" height=\"200\" fill=\"red\"/></svg>";
  const std::string bytes =
      jpeg.substr(0, 2) + "\xFF\x01\xFF\xFE" + bigEndian16(static_cast<int>(2 + svg.size())) + svg + jpeg.substr(2);
  const auto header = PictureBytes::inspect(bytes);
  ASSERT_TRUE(header);
  const Image decoded = PictureBytes::decode(bytes);
  EXPECT_EQ(decoded.width(), header->width);
  EXPECT_EQ(decoded.height(), header->height);
  EXPECT_EQ(decoded.width(), 16);
}

TEST(PictureBytes, RefusesWhatIsNeitherPngNorJpeg) {
  for (const std::string& bytes : {std::string(), std::string("<html>"), std::string("GIF89a......"),
                                   pngOf(Image(2, 2)).substr(0, 20), std::string("\xFF\xD8\xFF\xDA\x00\x02", 6)}) {
    EXPECT_FALSE(PictureBytes::inspect(bytes)) << bytes.size();
    EXPECT_TRUE(PictureBytes::decode(bytes).empty()) << bytes.size();
  }
}

TEST(PictureBytes, DecodesAPngIntoItsPixels) {
  Image source(3, 2, {10, 20, 30, 255});
  // Red stays 250 at alpha 128, so premultiplied colour, about 125, would fail.
  source.at(2, 1) = {250, 0, 0, 128};
  const Image decoded = PictureBytes::decode(pngOf(source));
  ASSERT_EQ(decoded.width(), 3);
  ASSERT_EQ(decoded.height(), 2);
  EXPECT_EQ(decoded.at(0, 0), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(decoded.at(2, 1), (Rgba8{250, 0, 0, 128}));
}

}  // namespace
}  // namespace qv
