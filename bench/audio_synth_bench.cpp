// Synthesis time of the game's clips: the whole library, the first track needed at start,
// and the effects; and reading a render back from the cache (checked against its checksum).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/synth/render.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/render_cache.h"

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

// The title track read back from the cache, as every start with a sound device does.
void BM_CachedTitleTrack(benchmark::State& state) {
  const auto score = ClipLibrary().score("titleBgm");
  std::string folder = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  sound::renderCached(score, folder);  // written once
  size_t bytes = 0;
  for (auto _ : state) {
    auto pcm = sound::renderCached(score, folder);
    bytes = pcm.samples.size() * sizeof(pcm.samples[0]);
    benchmark::DoNotOptimize(pcm.samples.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_CachedTitleTrack)->Unit(benchmark::kMillisecond);

}  // namespace
