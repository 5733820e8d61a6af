// The pause panels' pictures: the nine how-to-play pages and the two speaker icons, painted and packed
// into one texture when the first game scene is built. Goal: under 10 ms. The game's art they are painted
// from and the glyph texture their numbers come from are made beforehand, as the board needs both anyway.

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextureStore.h"
#include "scenes/GameArt.h"
#include "scenes/PauseArt.h"

#include <benchmark/benchmark.h>

namespace {

void BM_PausePictures(benchmark::State& state) {
  qv::TextureStore textures;
  qv::FontLibrary fonts;
  qv::GlyphAtlas glyphs;
  if (!glyphs.ready(fonts, textures)) state.SkipWithError("the font is missing");
  const GameArt art(textures);
  for (auto _ : state) {
    const PauseArt pictures(textures, art, fonts, glyphs);
    benchmark::DoNotOptimize(pictures.page(9));
    state.PauseTiming();
    textures.release(pictures.page(1).texture);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PausePictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
