#include "platform/render/PictureBytes.h"

#include "platform/core/Log.h"
#include "platform/render/SurfaceConversion.h"

#include <SDL.h>
#include <SDL_image.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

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

// libjpeg reports a fault by calling error_exit, which must not return: it jumps back to the reader.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void leaveJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

void quietJpeg(j_common_ptr) {}

// The size as the decoder itself reads it (libjpeg's marker reader, the one the decode runs), so no crafted
// header can show one size to this check and another to the decode. Nothing but plain C lives between the
// jump and its landing.
std::optional<PictureHeader> jpegHeader(std::string_view bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = leaveJpeg;
  errors.manager.output_message = quietJpeg;
  volatile JDIMENSION width = 0;
  volatile JDIMENSION height = 0;
  volatile bool inks = false;
  if (setjmp(errors.escape) == 0) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
      width = info.image_width;
      height = info.image_height;
      inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    }
  }
  jpeg_destroy_decompress(&info);
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureHeader{PictureHeader::Format::jpeg, static_cast<int>(width), static_cast<int>(height), inks};
}

std::uint8_t inkTimesBlack(unsigned ink, unsigned black) {
  return static_cast<std::uint8_t>((ink * black + 127) / 255);
}

// SDL_image hands print inks out as if they were light (red and blue swapped, black as transparency), so they
// are decoded here. libjpeg gives the inks inverted, as Adobe's encoders store them (255: no ink), so each
// colour is its ink times the black's. `out` holds width x height pixels; plain C as in the header check.
bool decodeInks(std::string_view bytes, Rgba8* out, int width, int height) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = leaveJpeg;
  errors.manager.output_message = quietJpeg;
  volatile bool whole = false;
  if (setjmp(errors.escape) == 0) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    if (static_cast<int>(info.output_width) == width && static_cast<int>(info.output_height) == height &&
        info.output_components == 4) {
      JSAMPARRAY row =
          (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1);
      while (info.output_scanline < info.output_height) {
        Rgba8* pixel = out + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width);
        jpeg_read_scanlines(&info, row, 1);
        for (const JSAMPLE* ink = row[0]; ink < row[0] + 4 * width; ink += 4, ++pixel) {
          *pixel = {inkTimesBlack(ink[0], ink[3]), inkTimesBlack(ink[1], ink[3]), inkTimesBlack(ink[2], ink[3]), 255};
        }
      }
      jpeg_finish_decompress(&info);
      whole = true;
    }
  }
  jpeg_destroy_decompress(&info);
  return whole;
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
  if (header->inks) {
    Image image(header->width, header->height);
    if (image.empty() || !decodeInks(bytes, image.pixels(), header->width, header->height)) {
      failure = "does not decode: a broken JPEG in print inks";
      return {};
    }
    return image;
  }
  // The loader of the format the header check read, called by name: SDL_image's own guess from the content
  // could take these bytes for another format (SVG, say) at a size of its own.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surface = nullptr;
  if (source) {
    surface = header->format == PictureHeader::Format::png ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
  }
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
