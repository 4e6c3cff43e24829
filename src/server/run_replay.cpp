// The replay child's side (velmora-server --replay-one): the game's own headless replay of a
// run's log, part after part, from the run's true start to its end.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game.h"
#include "core/game_context.h"
#include "core/history_table.h"
#include "core/run_history.h"
#include "core/run_state.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/random.h"
#include "engine/store.h"
#include "play/action_log.h"
#include "play/replay.h"
#include "play/run_log.h"
#include "scenes/scene_flow.h"
#include "server/claim.h"
#include "server/replayer.h"
#include "services/leaderboard_ids.h"

namespace server {

namespace {

/// Why the log's header is not the start of a new run as the game begins one, or nullopt. A
/// run's log starts from the state its header describes; only a state the game itself would
/// have made from the run's seed and the profile can be ranked.
std::optional<std::string> notAFreshStart(const play::ActionLog& log) {
  if (log.begins != play::LogStart::Run)
    return std::string("the log does not begin at a run's start");
  const auto state = run_history::snapshotFrom(log.run.state);
  if (!state) return std::string("the log's run cannot be read");
  if (log.run.continued || log.run.seconds != 0)
    return std::string("the log does not begin at a new run's start");
  // The game seeds the run's generator from its seed, then starts the run: so here.
  const Catalogs catalogs = Catalogs::load();
  engine::MemoryStore store;
  if (!log.profile.empty()) store.setString(SaveData::kKeySaveData, log.profile);
  SaveData profile(store);
  const engine::Random seeded(log.run.seed);
  RunState fresh(catalogs.treasures);
  fresh.startNew(state->playMode, profile);
  if (seeded.stateText() != log.generator ||
      run_history::snapshotText(fresh.suspension()) != log.run.state ||
      fresh.boughtNothing() != log.run.boughtNothing)
    return std::string("the log's start is not the one its seed and profile give");
  return std::nullopt;
}

/// A refusal of the log, as the result file says it.
struct Refusal {
  std::string kind;
  std::string text;
};

/// Puts the run aside as closing the game does, unless it already is (a suspension from the
/// pause menu). False when the game keeps no run there.
bool putAside(app::Game& game) {
  if (SaveData(game.store()).getSuspensionData().haveSuspension) return true;
  auto* flow = game.engine().getSystem<scenes::GameFlow>();
  return flow && flow->keepRunOnClose();
}

/// Takes up the run put aside as a new start of the game does (the title, then Resume) and
/// returns the header the game gives the resumed part, as the client's game gave it.
std::optional<play::ActionLog> resumedHeader(app::Game& game) {
  engine::Engine& engine = game.engine();
  auto* flow = engine.getSystem<scenes::GameFlow>();
  auto* log = engine.getSystem<play::RunLog>();
  if (!flow || !log) return std::nullopt;
  // A new start's clocks and first scene.
  engine.time().timeScale = 1;
  engine.loadSceneNow(scene_names::kTitleScene);
  engine.stepFrames(1);
  flow->resumeSuspendedGame();
  constexpr int kMostFadeFrames = 600;
  for (int i = 0; i < kMostFadeFrames && !log->begun(); ++i) engine.stepFrames(1);
  if (!log->begun()) return std::nullopt;
  return log->taken();
}

/// Replays one part in a game of its own in `dataDir`; sets `refusal` or `result`.
struct PartReplay {
  const std::string& scratch;
  const std::string& dataDir;
  std::size_t actionsBefore = 0;
  std::optional<Refusal> refusal;
  nlohmann::json result;

  void refuseAction(const play::ActionPlayer& player, const play::ActionLog& part) {
    const std::size_t index = std::min(player.issued(), part.entries.size() - 1);
    const play::LogEntry& entry = part.entries[index];
    result = {{"refused",
               {{"index", actionsBefore + index},
                {"action", play::toText(entry.action)},
                {"frame", entry.frame},
                {"missed", player.failure().find("not reached") != std::string::npos}}}};
  }

  /// Replays `part`; with `next`, checks that the part ends where `next` takes the run up.
  void play(const play::ActionLog& part, std::size_t number, const play::ActionLog* next) {
    const std::string path = scratch + "/part-" + std::to_string(number) + ".log";
    play::saveLog(part, path);
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.replay = path;
    app::Game game(options);
    engine::Engine& engine = game.engine();
    const play::ActionPlayer& player = *game.player();
    // Exactly the frames the part covers: a part put aside ends where the game was closed.
    const long frames = part.frames > 0 ? part.frames : player.lastFrame();
    while (engine.time().frameCount < frames && !player.failed() && !engine.quitRequested())
      engine.stepFrames(1);
    if (player.failed()) return refuseAction(player, part);
    if (!player.finished()) {
      refusal = {"short", "the replay stopped before the log's last action"};
      return;
    }
    HistoryTable history(game.store());
    if (next) {
      if (!history.newestFirst().empty()) {
        refusal = {"several", "the log plays on past its run's end"};
      } else if (!putAside(game)) {
        refusal = {"start", "part " + std::to_string(number) +
                                " of the log ends where the game keeps no run to resume"};
      } else if (const auto header = resumedHeader(game);
                 !header || header->run != next->run || header->generator != next->generator) {
        refusal = {"start", "part " + std::to_string(number + 1) +
                                " of the log does not resume the run where part " +
                                std::to_string(number) + " put it aside"};
      }
      return;
    }
    if (history.newestFirst().empty() && putAside(game)) {
      // Put aside and never resumed: given up, as the next run's start gives it up.
      if (auto* flow = engine.getSystem<scenes::GameFlow>()) flow->startNewGame(Mode::Normal);
    }
    // An end shown on the part's last frame writes its row a frame or so later.
    constexpr int kSettleFrames = 300;
    for (int i = 0; i < kSettleFrames && history.newestFirst().empty(); ++i) engine.stepFrames(1);
    const auto rows = history.newestFirst();
    if (rows.empty()) {
      refusal = {"unfinished", "the log does not reach a run's end"};
    } else if (rows.size() > 1) {
      refusal = {"several", "the log plays more than one run"};
    } else {
      const HistoryRow& row = rows.front();
      const std::string ladder = row.mode == 1 ? services::ladderModeKey(row.level) : std::string();
      result = {{"mode", ladder.empty() ? modeText(static_cast<SaveData::Mode>(row.mode)) : ladder},
                {"daily", row.daily},
                {"seed", static_cast<std::uint64_t>(row.seed)},
                {"result", resultText(row.result)},
                {"stage", row.stage},
                {"score", row.score}};
    }
  }
};

}  // namespace

int replayOne(const std::string& logPath, const std::string& dataDir,
              const std::string& resultPath) {
  nlohmann::json result;
  auto error = [&](const std::string& kind, const std::string& text) {
    result = {{"kind", kind}, {"error", text}};
  };
  try {
    // Read here to check its start and to name a failing entry; the game reads each part.
    // Named plainly: the reason goes back to the player, the scratch folder is the server's.
    play::ActionLog last = play::readLog(readUpTo(logPath, std::size_t{64} << 20), "log");
    std::vector<play::ActionLog> parts = std::move(last.before);
    last.before.clear();
    parts.push_back(std::move(last));
    if (const auto wrong = notAFreshStart(parts.front())) {
      error("start", *wrong);
    } else {
      const std::string scratch = std::filesystem::path(logPath).parent_path().string();
      std::size_t actionsBefore = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) {
        // Each part is a new start of the game (its own folder in `dataDir`'s cache).
        PartReplay part{scratch, dataDir, actionsBefore};
        part.play(parts[i], i + 1, i + 1 < parts.size() ? &parts[i + 1] : nullptr);
        if (part.refusal) {
          error(part.refusal->kind, part.refusal->text);
          break;
        }
        result = part.result;
        if (result.contains("refused")) break;
        actionsBefore += parts[i].entries.size();
      }
    }
  } catch (const play::LogError& e) {
    error("log", std::string("the log cannot be read: ") + e.what());
  } catch (const std::bad_alloc&) {
    error("memory", "the replay ran out of memory");
  } catch (const std::exception& e) {
    error("log", std::string("the replay could not start: ") + e.what());
  }
  std::ofstream out(resultPath);
  out << result.dump() << "\n";
  return out.flush() ? 0 : 1;
}

}  // namespace server
