/*
 * Recognises PNG and JPEG by their first bytes, reads the size straight from the header, and
 * decodes through SDL_image. Decoding starts with the same inspection, so bytes that fail it never
 * reach SDL_image, and the format found there picks the loader.
 */
#include "platform/render/PictureBytes.h"

#include "platform/core/Log.h"
#include "platform/render/SurfaceConversion.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace qv {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The step through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
// signed: 0xFF must give 255, not 0xFFFFFFFF.
std::uint32_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Reads the most significant byte first: 0x01 0x2C with count 2 gives 1 * 256 + 44 = 300. The
// caller checks that the bytes are there, and a count above 4 would overflow the value.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | byteAt(bytes, at + static_cast<std::size_t>(i));
  return value;
}

// The size sits in the first chunk, which must be IHDR.
std::optional<PictureHeader> pngHeader(std::string_view bytes) {
  // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width and height
  // (4 each).
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t width = bigEndian(bytes, 16, 4);
  const std::uint32_t height = bigEndian(bytes, 20, 4);
  // The size is handed on as int, so a value that would turn negative in the cast is refused here.
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureHeader{PictureHeader::Format::png, static_cast<int>(width), static_cast<int>(height)};
}

// Walks the segments up to the first start-of-frame, which holds the size.
std::optional<PictureHeader> jpegHeader(std::string_view bytes) {
  // Starts behind the two bytes of the start-of-image marker, which the caller has checked.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byteAt(bytes, at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = byteAt(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      at += 2;
      continue;
    }
    const std::uint32_t length = bigEndian(bytes, at + 2, 2);
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the same range but are not frames: they are the Huffman tables, a
    // reserved marker and the arithmetic-coding conditioning.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Marker, length, one byte of sample precision, height and width make nine bytes. Height
      // comes before width, the other way round from PNG.
      if (at + 9 > bytes.size()) return std::nullopt;
      const auto height = static_cast<int>(bigEndian(bytes, at + 5, 2));
      const auto width = static_cast<int>(bigEndian(bytes, at + 7, 2));
      if (width == 0 || height == 0) return std::nullopt;
      return PictureHeader{PictureHeader::Format::jpeg, width, height};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data or the end before any frame
    // The length leaves out the marker's two bytes: a segment at 2 with length 16 is followed by
    // one at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureBytes::inspect(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return pngHeader(bytes);
  if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8 && byteAt(bytes, 2) == 0xFF) {
    return jpegHeader(bytes);
  }
  return std::nullopt;
}

Image PictureBytes::decode(std::string_view bytes) {
  std::string failure;
  Image image = decode(bytes, failure);
  if (image.empty()) log("picture: ", failure);
  return image;
}

Image PictureBytes::decode(std::string_view bytes, std::string& failure) {
  const std::optional<PictureHeader> header = inspect(bytes);
  if (!header) {
    failure = "neither PNG nor JPEG";
    return {};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the source itself, whether or not the load succeeds, so it is not
  // closed here.
  SDL_Surface* surface = source ? IMG_LoadTyped_RW(source, 1, header->format == PictureHeader::Format::png ? "PNG" : "JPG")
                                : nullptr;
  if (!surface) {
    failure = std::string("does not decode: ") + IMG_GetError();
    return {};
  }
  Image image = SurfaceConversion::toImage(surface);
  SDL_FreeSurface(surface);
  if (image.empty()) failure = "cannot convert the decoded pixels";
  return image;
}

}  // namespace qv
