// A whole greedy Normal run, headless, through the real game: CPU seconds per run, the median
// over 20 seeds (the goal is under a second). The picture caches are drawn once beforehand.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sim/whole_run.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSeeds = 20;

void BM_WholeGreedyNormalRun(benchmark::State& state) {
  engine::setLogToStderr(false);
  const fs::path root = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
  sim::warmPictureCache((root / "cache").string());
  std::vector<double> cpu;
  int cleared = 0;
  double stages = 0;
  for (auto _ : state) {
    cpu.clear();
    for (int seed = 1; seed <= kSeeds; ++seed) {
      sim::RunConfig config;
      config.seed = static_cast<unsigned long long>(seed);
      config.dataDir = (root / ("run-" + std::to_string(seed))).string();
      config.pictureCache = (root / "cache").string();
      const sim::RunRecord r = sim::playWholeRun(config);
      cpu.push_back(r.cpuSeconds);
      cleared += r.outcome == sim::Outcome::Cleared;
      stages += r.stage;
      fs::remove_all(config.dataDir);
    }
  }
  std::sort(cpu.begin(), cpu.end());
  state.counters["median_cpu_s"] = (cpu[kSeeds / 2 - 1] + cpu[kSeeds / 2]) / 2;
  state.counters["max_cpu_s"] = cpu.back();
  state.counters["mean_stage"] = stages / kSeeds;
  state.counters["cleared"] = cleared;
  fs::remove_all(root);
}
BENCHMARK(BM_WholeGreedyNormalRun)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
