// Profile access on a real file store: a read, and a change written and committed.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "core/save_data.h"
#include "engine/log.h"
#include "engine/store.h"

namespace {

struct FileProfile {
  std::filesystem::path dir;
  std::unique_ptr<engine::SqliteStore> store;
  FileProfile() {
    engine::setLogToStderr(false);
    dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    store = std::make_unique<engine::SqliteStore>((dir / "velmora.sqlite3").string());
    SaveData s(*store);
    s.init();
    // A well-used profile: unlocked treasures, upgrades and a suspended run.
    for (int i = 0; i < 20; ++i) s.addTreasureId(static_cast<TreasureId>(i));
    SuspensionData susp;
    susp.decklist.assign(25, CardId::Dog3);
    susp.ownedTreasures.assign(10, TreasureId::Key);
    s.setSuspendData(susp);
  }
  ~FileProfile() {
    store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SaveDataGetRuby(benchmark::State& state) {
  FileProfile profile;
  SaveData s(*profile.store);
  for (auto _ : state) benchmark::DoNotOptimize(s.getRuby());
}
BENCHMARK(BM_SaveDataGetRuby)->Repetitions(5)->ReportAggregatesOnly(true);

// One change of the profile, stored and committed to the file.
void BM_SaveDataAddRubyCommit(benchmark::State& state) {
  FileProfile profile;
  SaveData s(*profile.store);
  for (auto _ : state) s.addRuby(1);
}
BENCHMARK(BM_SaveDataAddRubyCommit)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
