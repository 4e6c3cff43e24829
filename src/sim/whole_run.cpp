/*
 * Plays one whole run headless inside this process and reports it as a RunRecord. playWholeRun
 * prepares the store through a callback given to the game (mode unlocked, tiers released, ladder
 * level set), adds a bot as an engine system, then steps the engine frame by frame and watches the
 * battles, the treasure box and the end panel from outside. A run ends on its own, is closed at a
 * chosen frame, or is stopped by the frame limit or the battle watchdog. The remaining functions
 * handle mode names, that store preparation and the shared picture cache.
 */
#include "sim/whole_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "app/game.h"
#include "autoplay/battle_sight.h"
#include "autoplay/policies.h"
#include "battle/battle_game_manager.h"
#include "core/history_table.h"
#include "core/ladder_progress.h"
#include "core/scene_names.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "play/action_layer.h"
#include "play/action_log.h"
#include "rules/rewards.h"
#include "scenes/scene_flow.h"
#include "screens/game_over_panel.h"
#include "screens/ruby_panel.h"
#include "services/online/online_client.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Handed to the game when the config names no daily run, so the machine's calendar does not enter
// into a seeded run.
constexpr int kDate = 20261224;
/// Frames the test-only faults wait before they strike (inside the first battle).
constexpr long kFaultFrame = 600;
// Turns limits in seconds into frames: 14400 s come to 864000 frames and 1200 s to 72000.
constexpr double kFrameSeconds = 1.0 / 60.0;
/// The stage a cleared run of the normal modes ends on (the title unlocks the next mode).
constexpr int kClearedNormalStage = 33;

/// The folder a game started with data folder `dataDir` keeps its drawn pictures in.
std::string pictureFolder(const std::string& dataDir) {
  // The lookup answers null to every name it is asked for, which leaves dataDir as the only thing
  // that differs between calls.
  return engine::userFolders(dataDir, [](const char*) -> const char* { return nullptr; }).cache;
}

/// Appends each accepted action to the log file as it happens, so a run that dies leaves the
/// actions up to its last frame.
class LogAppender {
 public:
  LogAppender(play::ActionLayer& layer, const std::string& path, const play::ActionLog& header)
      : layer_(layer), out_(path, std::ios::trunc) {
    // The header is flushed before the listener is added, so the file starts with it even when the
    // run dies at once. Each action is flushed too, because an aborted or killed process writes
    // out no buffers.
    out_ << play::writeLog(header) << std::flush;
    listener_ = layer_.addListener([this](long frame, const play::Action& action) {
      out_ << frame << ' ' << play::toText(action) << '\n' << std::flush;
    });
  }
  // The listener captures this, so it must be taken off before the stream goes. Copies are ruled
  // out because a second object would take off the same listener again.
  ~LogAppender() { layer_.removeListener(listener_); }
  LogAppender(const LogAppender&) = delete;
  LogAppender& operator=(const LogAppender&) = delete;

 private:
  play::ActionLayer& layer_;
  std::ofstream out_;
  int listener_ = 0;
};

}  // namespace

// Errors go to ec and are passed over: a missing source gives an empty listing, and a link that
// exists already stays as it is.
void linkPictureCache(const std::string& from, const std::string& to) {
  const fs::path source = pictureFolder(from);
  const fs::path target = pictureFolder(to);
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    // The link's target is made absolute because a relative one would be resolved from the folder
    // the link lies in.
    if (entry.path().extension() == ".pic")
      fs::create_symlink(fs::absolute(entry.path()), target / entry.path().filename(), ec);
  }
}

const char* modeName(Mode mode) {
  switch (mode) {
    case Mode::Normal:
      return "Normal";
    case Mode::Hard:
      return "Hard";
    case Mode::NormalNoPower:
      return "NormalNoPower";
    case Mode::HardNoPower:
      return "HardNoPower";
  }
  return "Normal";
}

// Compares with modeName, so the two cannot drift apart, and leaves mode untouched when no name
// fits. A new mode has to be added to this list as well.
bool parseMode(const std::string& name, Mode& mode) {
  for (Mode m : {Mode::Normal, Mode::Hard, Mode::NormalNoPower, Mode::HardNoPower}) {
    if (name == modeName(m)) {
      mode = m;
      return true;
    }
  }
  return false;
}

// Each tier brings three stat boosts and three treasures; tiers above kTiers are cut off. The
// treasures lie in one flat table, three to a tier, so tier 2 takes entries 6, 7 and 8.
void releasePower(engine::KeyValueStore& store, int tiers) {
  SaveData profile(store);
  profile.init();
  for (int tier = 0; tier < std::min(tiers, RubyPanel::kTiers); ++tier) {
    for (StatBoost boost : {StatBoost::Life, StatBoost::Power, StatBoost::Gold})
      profile.enableStatBoost(boost, tier);
    for (int i = 0; i < 3; ++i) {
      const TreasureId id =
          RubyPanel::kReleasableTreasures[static_cast<size_t>(tier) * 3 + static_cast<size_t>(i)];
      // The profile keeps a list, so a treasure released already must not go in twice.
      if (!profile.isTreasureReleased(id)) profile.addTreasureId(id);
    }
  }
}

// Writes the cleared results that mode builds on: none for Normal, Normal's for the others, and
// NormalNoPower's as well for HardNoPower. The larger stage wins and the score goes back as it was
// read, so a better result is not lowered.
void unlockMode(engine::KeyValueStore& store, Mode mode) {
  SaveData profile(store);
  profile.init();
  auto cleared = [&](Mode m) {
    int stage = 0, score = 0;
    profile.getResult(m, stage, score);
    profile.setResult(m, std::max(stage, kClearedNormalStage), score);
  };
  if (mode != Mode::Normal) cleared(Mode::Normal);
  if (mode == Mode::HardNoPower) cleared(Mode::NormalNoPower);
}

// Sets the open level along with the chosen one, so the choice does not lie above what the store
// counts as open.
void chooseLadderLevel(engine::KeyValueStore& store, int level) {
  store.setInt(ladder_progress::kOpenLevelKey, level);
  store.setInt(ladder_progress::kChosenLevelKey, level);
  store.commit();
}

// Constructing the game is all that happens here: no frame is stepped, and the object is gone when
// the function returns.
void warmPictureCache(const std::string& folder) {
  app::Options options;
  options.headless = true;
  options.dataDir = folder;
  options.lang = "en";
  app::Game game(options);
}

// Throws when the run cannot start or leaves no history row, which in a worker ends as a crashed
// run. A closed run and a given-up one return early with outcome still at its default, so outcome
// says nothing about them.
RunRecord playWholeRun(const RunConfig& config) {
  RunRecord record;
  record.seed = config.seed;
  record.mode = modeName(config.mode);
  fs::create_directories(config.dataDir);
  if (!config.pictureCache.empty()) linkPictureCache(config.pictureCache, config.dataDir);

  app::Options options;
  options.headless = true;
  options.dataDir = config.dataDir;
  options.seed = config.seed;
  options.lang = "en";
  options.date = config.daily ? config.daily : kDate;
  options.scene = scene_names::kTitleScene;
  options.server = config.server.empty() ? "none" : config.server;
  std::string startProfile;
  // Declared before the game: the autoplayer holds them until the engine goes.
  std::unique_ptr<autoplay::LayerControls> layerControls;
  std::unique_ptr<WithholdingControls> controls;
  app::Game game(
      options,
      [&](GameContext& context) {
        unlockMode(context.store, config.mode);
        // A bot's run goes to a server it is given: its player has said yes.
        if (!config.server.empty()) context.store.setInt(services::online::kOnlineBoardsKey, 1);
        releasePower(context.store, config.release);
        if (config.level > 0) chooseLadderLevel(context.store, config.level);
        // Read after the changes above, so the log's header carries the profile the run starts
        // from.
        startProfile = context.store.getString(SaveData::kKeySaveData);
      },
      [&](Catalogs& catalogs) { silenceTreasure(catalogs, config.withheld); });
  engine::Engine& engine = game.engine();
  GameContext& context = game.context();
  // Both starts other than Title need a suspended run in the store. Resume takes it up and goes on
  // into the frame loop below; the other starts a new game over it, expects a history row for the
  // run given up, and returns before any bot is made.
  if (config.start != RunConfig::Start::Title) {
    auto* flow = engine.getSystem<scenes::GameFlow>();
    if (!flow || !SaveData(context.store).getSuspensionData().haveSuspension)
      throw std::runtime_error("no run was kept to take up");
    if (config.start == RunConfig::Start::Resume) {
      flow->resumeSuspendedGame();
    } else {
      flow->startNewGame(config.mode);
      HistoryTable history(game.store());
      const auto rows = history.newestFirst();
      if (rows.empty()) throw std::runtime_error("giving the kept run up wrote no row");
      if (config.onRecorded) {
        if (const auto row = history.find(rows.front().id)) config.onRecorded(*row);
      }
      return record;
    }
  } else if (config.daily) {
    auto* flow = engine.getSystem<scenes::GameFlow>();
    if (!flow || !flow->startDailyRun(config.daily))
      throw std::runtime_error("the daily run of " + std::to_string(config.daily) +
                               " cannot start");
  }

  // Sets, so a name met often is recorded once and the record lists the names in sorted order.
  std::set<std::string> offered;
  std::set<std::string> picked;
  autoplay::OfferLog offers{[&](const std::string& n) { offered.insert(n); },
                            [&](const std::string& n) { picked.insert(n); }};
  // The multiplier is odd, so after the cut to 32 bits two seeds that differ in their low 32 bits
  // still give the policy different seeds.
  auto policy = autoplay::makePolicy(config.policy, config.mode,
                                     static_cast<unsigned>(config.seed * 2654435761u), offers);
  if (!policy) throw std::invalid_argument("no policy is called \"" + config.policy + "\"");
  layerControls = std::make_unique<autoplay::LayerControls>(engine);
  controls =
      std::make_unique<WithholdingControls>(*layerControls, engine, context, config.withheld.card);
  engine.addSystem(
      std::make_unique<autoplay::Autoplayer>(context, std::move(policy), controls.get()));

  play::ActionLayer& layer = play::actionLayer(engine);
  // Declared after the game and so destroyed before it: the destructor must still find the layer
  // it removes its listener from.
  std::unique_ptr<LogAppender> appender;
  if (!config.actionLog.empty()) {
    play::ActionLog header;
    header.seed = config.seed;
    header.date = options.date;
    header.scene = options.scene;
    header.lang = options.lang;
    header.profile = startProfile;
    appender = std::make_unique<LogAppender>(layer, config.actionLog, header);
  }

  const std::clock_t cpuStart = std::clock();
  const long frameLimit = static_cast<long>(config.gameSecondsLimit / kFrameSeconds);
  const BattleGameManager* battle = nullptr;
  // The manager's object tells battles apart: a new battle's manager may reuse the old one's
  // memory, and the stage moves on while the old battle is still shown.
  engine::ObjectId battleId;
  bool nearBox = false;
  // Doubles as a flag: the largest size_t means this battle's box has been counted, and the start
  // of the next battle overwrites it. A run that enters with 2 treasures and gets a third near the
  // box adds one to chestsBroken, and later gains in that battle add nothing.
  size_t treasuresAtStart = 0;
  int goldAtStart = 0;
  const long battleFrameLimit = static_cast<long>(config.battleSecondsLimit / kFrameSeconds);
  long battleStart = 0;
  bool ended = false;
  long frame = 0;
  for (; frame < frameLimit && !ended; ++frame) {
    // The crash aborts, so the worker ends without a row; the hang steps no further frame and
    // lasts until the parent's wall-clock kill.
    if (!config.fault.empty() && frame == kFaultFrame) {
      if (config.fault == "crash") std::abort();
      if (config.fault == "hang")
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    engine.stepFrames(1);
    // frame counts from 0 and its step is already done, so a closeAtFrame of 1 closes after the
    // first frame.
    if (config.closeAtFrame > 0 && frame + 1 == config.closeAtFrame) {
      record.closed = game.keepRunOnClose();
      if (!record.closed) throw std::runtime_error("the game kept no run at its close");
      return record;
    }

    // A new battle: note the hero's HP and what the box could pay.
    const auto* manager = engine.firstListed<BattleGameManager>();
    const engine::ObjectId managerId = manager ? manager->gameObject().id() : engine::ObjectId{};
    // Also true when a battle's manager goes away: battle turns null then, and the checks below
    // rest until the next battle.
    if (managerId != battleId) {
      battle = manager;
      battleId = managerId;
      battleStart = frame;
      nearBox = false;
      if (battle) {
        record.hpByStage.emplace_back(context.run.stage(), context.run.hp());
        treasuresAtStart = context.run.treasures().size();
        goldAtStart = context.run.gold();
      }
    }
    // Looks only until one friendly unit has come close, so a battle adds at most one to
    // chestStages.
    if (battle && !battle->isGameEnd && !nearBox) {
      const autoplay::BattleSight sight = autoplay::lookAtBattle(engine);
      if (sight.box) {
        for (const auto& f : sight.friends) {
          if ((f.at - sight.box->at).length() < autoplay::kNearBoxDistance) {
            nearBox = true;
            ++record.chestStages;
            break;
          }
        }
      }
    }
    // The box pays a treasure, or gold when none is left, the moment it breaks.
    if (battle && nearBox && treasuresAtStart != std::numeric_limits<size_t>::max() &&
        (context.run.treasures().size() > treasuresAtStart || context.run.gold() > goldAtStart) &&
        !battle->isGameEnd) {
      ++record.chestsBroken;
      treasuresAtStart = std::numeric_limits<size_t>::max();
    }

    // Leaving by break keeps ended false, which makes the outcome Hung, and the reason set here
    // keeps the check after the loop from writing its own.
    if (battle && !battle->isGameEnd && frame - battleStart > battleFrameLimit) {
      std::ostringstream reason;
      reason << "the battle of stage " << context.run.stage() << " went on past "
             << config.battleSecondsLimit << " game seconds";
      record.hungReason = reason.str();
      break;
    }
    // A panel that is listed but inactive does not count as the end; the end scene does, with or
    // without a panel.
    const auto* over = engine.firstListed<GameOverPanel>();
    if ((over && over->gameObject().activeInHierarchy()) ||
        engine.activeScene() == scene_names::kEndScene)
      ended = true;
  }

  // The end panel shown for the first time starts on the next frame, and only then stores the
  // run's end (its history row, what the boards are sent).
  if (ended) engine.stepFrames(2);
  const rules::RunScore score = rules::scoreOf(context.run);
  // With neither an end nor a battle's reason, the loop can only have run out of frames.
  if (!ended && record.hungReason.empty()) {
    std::ostringstream reason;
    reason << "the run went on past " << config.gameSecondsLimit << " game seconds";
    record.hungReason = reason.str();
  }
  const auto& reachable = controls->reachable();
  record.reachable.assign(reachable.begin(), reachable.end());
  record.outcome = !ended ? Outcome::Hung : score.cleared ? Outcome::Cleared : Outcome::Lost;
  record.stage = context.run.stage();
  record.score = score.total();
  record.rubies = score.rubies();
  for (CardId id : context.run.deck()) record.deck.emplace_back(cardIdName(id));
  for (TreasureId id : context.run.treasures()) record.treasures.emplace_back(treasureIdName(id));
  record.offered.assign(offered.begin(), offered.end());
  record.picked.assign(picked.begin(), picked.end());
  // Frames stepped after the end are not counted: 7200 frames in the loop make 120 s.
  record.gameSeconds = static_cast<double>(frame) * kFrameSeconds;
  // std::clock covers the whole process, but the difference begins at the loop, so building the
  // game is not included. For a run without a row playRuns records the child's entire time
  // instead.
  record.cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (ended) {
    // The end's panel writes the history row (and whatever waits on it) as it starts, a frame
    // or so after it shows: a whole run is one that left its row.
    constexpr int kRecordFrames = 600;
    HistoryTable history(game.store());
    // Steps at most 600 more frames, ten game seconds, and stops as soon as the history holds a
    // row.
    for (int i = 0; i < kRecordFrames && history.newestFirst().empty(); ++i) engine.stepFrames(1);
    const auto rows = history.newestFirst();
    if (rows.empty()) throw std::runtime_error("the run ended without a history row");
    if (config.onRecorded) {
      if (const auto row = history.find(rows.front().id)) config.onRecorded(*row);
    }
  }
  return record;
}

}  // namespace sim
