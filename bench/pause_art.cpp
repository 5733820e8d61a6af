// The pause panels' pictures: the two speaker icons are painted when the first game scene is built, each of
// the nine how-to-play pages when it is first shown. Goals: the build under 1 ms, a page under 4 ms (a
// quarter of a frame). The game's art they are painted from and the glyph texture their numbers come from
// are made beforehand, as the board needs both anyway.

#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextureStore.h"
#include "scenes/GameArt.h"
#include "scenes/PauseArt.h"

#include <benchmark/benchmark.h>

namespace {

struct Made {
  Made() {
    if (!glyphs.ready(fonts, textures)) error = "the font is missing";
  }
  qv::TextureStore textures;
  qv::FontLibrary fonts;
  qv::GlyphAtlas glyphs;
  const GameArt art{textures};
  const char* error = nullptr;
};

void BM_PausePanelPictures(benchmark::State& state) {
  Made made;
  if (made.error) state.SkipWithError(made.error);
  for (auto _ : state) {
    const PauseArt pictures(made.textures, made.art, made.fonts, made.glyphs);
    benchmark::DoNotOptimize(pictures.soundOn());
    state.PauseTiming();
    made.textures.release(pictures.soundOn().texture);
    for (int page = 1; page <= PauseArt::kPages; ++page) made.textures.release(pictures.page(page).texture);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PausePanelPictures)->Unit(benchmark::kMillisecond);

// Each how-to-play page in turn, as a player pages through them.
void BM_PausePage(benchmark::State& state) {
  Made made;
  if (made.error) state.SkipWithError(made.error);
  int page = 1;
  for (auto _ : state) {
    state.PauseTiming();
    const PauseArt pictures(made.textures, made.art, made.fonts, made.glyphs);
    state.ResumeTiming();
    benchmark::DoNotOptimize(made.textures.image(pictures.page(page).texture).pixels());
    state.PauseTiming();
    made.textures.release(pictures.soundOn().texture);
    for (int p = 1; p <= PauseArt::kPages; ++p) made.textures.release(pictures.page(p).texture);
    page = page % PauseArt::kPages + 1;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PausePage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
