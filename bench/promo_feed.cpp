// What the promotion panel costs the frames it runs in: reading a feed of the largest size taken (256 KiB),
// and turning a 1024 x 1024 picture (the largest taken) into a texture. The picture's decode runs on the
// decoder's worker, so it is measured apart from the main thread's share: the header check and the hand-over,
// then taking the decoded picture in and its upload to the renderer when its tile first draws it.

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PictureBytes.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureStore.h"
#include "services/Parse.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// A feed just under the size limit: a full panel, then more-apps entries with long words.
std::string largestFeed() {
  std::string feed =
      R"({"number_level_passed_to_rate":{"rate_condition":"12"},"smart_more_app":{"big_ad":)"
      R"({"url":"market://details?id=com.example.big","image":"https://cdn.example.com/big.png"},"small_ad":[)";
  for (int i = 0; i < 16; ++i) {
    feed += (i ? "," : "") + std::string(R"({"url":"https://example.com/app)") + std::to_string(i) +
            R"(","image":"https://cdn.example.com/small)" + std::to_string(i) + R"(.png"})";
  }
  feed += R"(]},"more_app":[)";
  const std::string words(180, 'w');
  for (int i = 0; feed.size() + 600 < Parse::kMaxBytes; ++i) {
    feed += (i ? "," : "") + std::string(R"({"appUrl":"https://example.com/more)") + std::to_string(i) +
            R"(","title":"Game )" + std::to_string(i) + R"(","description":")" + words +
            R"(","thumbnailUrl":"https://cdn.example.com/t)" + std::to_string(i) + R"(.png","star":)" +
            std::to_string(i % 6) + "}";
  }
  return feed + "]}";
}

void BM_ParseLargestFeed(benchmark::State& state) {
  const std::string feed = largestFeed();
  for (auto _ : state) benchmark::DoNotOptimize(Parse::GetAdsInfo(feed));
  state.counters["bytes"] = static_cast<double>(feed.size());
}
BENCHMARK(BM_ParseLargestFeed)->Unit(benchmark::kMillisecond);

// A picture that compresses like artwork: smooth gradients with some detail.
qv::Image artwork() {
  qv::Image image(1024, 1024);
  for (int y = 0; y < 1024; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const auto detail = static_cast<std::uint8_t>(((x * 7) ^ (y * 13)) & 0x1F);
      image.at(x, y) = {static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4),
                        static_cast<std::uint8_t>(128 + detail), 255};
    }
  }
  return image;
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string encoded(bool jpeg) {
  const qv::test::TempDir dir;
  const qv::Image image = artwork();
  if (!jpeg) {
    qv::PngFile::write(image, dir.path() / "p.png");
    return fileBytes(dir.path() / "p.png");
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<qv::Rgba8*>(image.pixels()), image.width(),
                                                            image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
  IMG_SaveJPG(surface, (dir.path() / "p.jpg").string().c_str(), 85);
  SDL_FreeSurface(surface);
  return fileBytes(dir.path() / "p.jpg");
}

// The worker's share: the decode alone.
void workerDecode(benchmark::State& state, bool jpeg) {
  const std::string bytes = encoded(jpeg);
  std::string failure;
  for (auto _ : state) benchmark::DoNotOptimize(qv::PictureBytes::decode(bytes, failure));
  if (!failure.empty()) state.SkipWithError(failure.c_str());
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The main thread's share: header check and hand-over, then, the worker done (not timed), the picture taken
// in, made a texture of the renderer (here SDL's software one), uploaded and, the tile gone, given back.
void mainThread(benchmark::State& state, bool jpeg) {
  qv::setLogSink([](std::string_view) {});
  const std::string bytes = encoded(jpeg);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  qv::TextureStore textures;
  textures.attach(renderer);
  qv::PictureDecoder decoder(1);
  for (auto _ : state) {
    state.PauseTiming();
    std::string downloaded = bytes;
    state.ResumeTiming();
    if (!qv::PictureBytes::inspect(downloaded) || !decoder.submit(std::move(downloaded), 0)) {
      state.SkipWithError("not handed over");
      break;
    }
    state.PauseTiming();
    decoder.waitUntilDecoded(std::chrono::seconds(10));
    state.ResumeTiming();
    std::optional<qv::DecodedPicture> done = decoder.poll();
    if (!done || done->image.empty()) {
      state.SkipWithError("not decoded");
      break;
    }
    const qv::TextureHandle texture = textures.add(std::move(done->image));
    benchmark::DoNotOptimize(textures.texture(texture));
    textures.release(texture);
  }
  textures.detach();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

void BM_WorkerDecodePng1024(benchmark::State& state) { workerDecode(state, false); }
void BM_WorkerDecodeJpeg1024(benchmark::State& state) { workerDecode(state, true); }
void BM_MainThreadPng1024(benchmark::State& state) { mainThread(state, false); }
void BM_MainThreadJpeg1024(benchmark::State& state) { mainThread(state, true); }
BENCHMARK(BM_WorkerDecodePng1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerDecodeJpeg1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainThreadPng1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MainThreadJpeg1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
