// Synthesis time of the game's clips: the whole library, the first track needed at start,
// and the effects.
#include <benchmark/benchmark.h>

#include "engine/audio/synth/render.h"
#include "presentation/audio/clip_library.h"

namespace {

using sound::ClipKind;
using sound::ClipLibrary;

void renderAll(benchmark::State& state, bool (*take)(ClipKind)) {
  const ClipLibrary lib;
  std::vector<engine::audio::synth::Score> scores;
  for (const auto& info : lib.all())
    if (take(info.kind)) scores.push_back(lib.score(info.name));
  double seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const auto& s : scores) {
      auto pcm = engine::audio::synth::render(s);
      seconds += pcm.seconds();
      benchmark::DoNotOptimize(pcm.samples.data());
    }
  }
  state.counters["clips"] = static_cast<double>(scores.size());
  state.counters["audio_s"] = seconds;
}

void BM_WholeLibrary(benchmark::State& state) {
  renderAll(state, [](ClipKind) { return true; });
}
BENCHMARK(BM_WholeLibrary)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Effects(benchmark::State& state) {
  renderAll(state, [](ClipKind k) { return k == ClipKind::Effect; });
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

// The title track: what a first start on a fresh machine renders before it is heard.
void BM_TitleTrack(benchmark::State& state) {
  const auto score = ClipLibrary().score("titleBgm");
  for (auto _ : state) {
    auto pcm = engine::audio::synth::render(score);
    benchmark::DoNotOptimize(pcm.samples.data());
  }
}
BENCHMARK(BM_TitleTrack)->Unit(benchmark::kMillisecond);

// Building the library (every score parsed and measured) happens on first use.
void BM_LibraryIndex(benchmark::State& state) {
  const ClipLibrary lib;
  for (auto _ : state) {
    for (const auto& info : lib.all())
      benchmark::DoNotOptimize(engine::audio::synth::renderedFrames(lib.score(info.name)));
  }
}
BENCHMARK(BM_LibraryIndex)->Unit(benchmark::kMillisecond);

}  // namespace
