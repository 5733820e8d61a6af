// libFuzzer target: any bytes as a promotion picture. The header check must read the size the decoder
// decodes at: a picture it passes as small is decoded and must come out at exactly that size, so bytes
// that show the check one size and the decoder another (a decompression bomb) stop the run.

#include "FuzzSupport.h"
#include "platform/render/PictureBytes.h"

namespace {

// What the game lets through to the decoder, in pixels per side.
constexpr int kMostSide = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = qv::fuzz::textOf(data, size);
  const auto header = qv::PictureBytes::inspect(bytes);
  if (!header) {
    std::string failure;
    qv::fuzz::check(qv::PictureBytes::decode(bytes, failure).empty(), "what the check refuses is not decoded");
    return 0;
  }
  qv::fuzz::check(header->width > 0 && header->height > 0, "a header gives a size");
  if (header->width > kMostSide || header->height > kMostSide) return 0;
  std::string failure;
  const qv::Image image = qv::PictureBytes::decode(bytes, failure);
  if (image.empty()) return 0;
  qv::fuzz::check(image.width() == header->width && image.height() == header->height,
                  "the decoder decodes at the size the header check read");
  return 0;
}
