/*
 * Checks how picture bytes are recognised and decoded, using PNGs made by the project's own writer
 * and JPEG headers put together by hand. Inspection is given headers without picture data, so it
 * has to find format and size there. Decoding is given whole files and must return the exact
 * pixels, or an empty image for bytes it can't use.
 */
#include "platform/render/PictureBytes.h"

#include "platform/render/PngFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace qv {
namespace {

std::string pngOf(const Image& image) {
  const test::TempDir dir;
  PngFile::write(image, dir.path() / "p.png");
  std::ifstream in(dir.path() / "p.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A baseline JPEG's first segments: SOI, an APP0 to skip, then SOF0 with the size.
std::string jpegHeader(int width, int height) {
  std::string bytes = "\xFF\xD8\xFF\xE0";
  // The explicit length keeps the zero bytes, at which a plain literal would end. 0x0010 is the
  // segment's own length, 16 with its two length bytes, so a reader that skips by it lands on the
  // next marker.
  bytes += std::string("\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 16);
  bytes += std::string("\xFF\xC0\x00\x11\x08", 5);
  // Height comes before width, high byte first: 4000 is 0F A0 and 5000 is 13 88. Unequal sides
  // expose a swap.
  bytes += static_cast<char>(height >> 8);
  bytes += static_cast<char>(height & 0xFF);
  bytes += static_cast<char>(width >> 8);
  bytes += static_cast<char>(width & 0xFF);
  return bytes + std::string(10, '\0');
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

TEST(PictureBytes, RefusesWhatIsNeitherPngNorJpeg) {
  // The PNG cut at 20 bytes ends after its width, and the last JPEG goes straight to its scan
  // without giving a size.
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
