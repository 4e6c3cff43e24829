// What the history keeps of a finished run, the bookkeeping of the run in progress that the
// row needs (its seed, whether it is the daily run), the statistics over all rows, the daily
// run's seed and its one attempt a day, and the compendium's set of cards and treasures met.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/history_table.h"
#include "core/ids.h"
#include "core/save_data.h"

namespace engine {
class KeyValueStore;
}
class RunState;

enum class RunResult : int { Cleared = 0, Lost = 1, GivenUp = 2 };

namespace run_history {

/// The run in progress: its seed and whether it is the daily run (beside the suspended run,
/// so a resumed run keeps them).
inline const std::string kRunSeedKey = "HISTORY_RUN_SEED";
inline const std::string kRunDailyKey = "HISTORY_RUN_DAILY";
/// Game seconds a suspended run had been played, carried into its resumption.
inline const std::string kRunSecondsKey = "HISTORY_RUN_SECONDS";
/// The most game seconds a run's clock holds (over 115 days of play); a stored or logged
/// number beyond it (a damaged store or log) is held there, so play times never overflow.
inline constexpr double kMostRunSeconds = 10'000'000;
/// `seconds` held to 0 … kMostRunSeconds; NaN is 0.
double heldRunSeconds(double seconds);
/// The history row's milliseconds of a run played `seconds`, held as above.
std::int64_t runMilliseconds(double seconds);
/// The suspended run's seconds under kRunSecondsKey, held; 0 when none or unreadable.
double storedRunSeconds(engine::KeyValueStore& store);
/// The suspended run's action log up to its suspension, every part (play::writeLog's text), so
/// its resume goes on with it and its give-up keeps it whole.
inline const std::string kRunLogKey = "HISTORY_RUN_LOG";
/// The game's random generator when the run was put aside: its resume draws from here, so the
/// resumed run follows from its log alone (and closing the game rerolls nothing).
inline const std::string kRunGeneratorKey = "HISTORY_RUN_GENERATOR";
/// The row a lost run wrote before its retry; the retried run's end overwrites it.
inline const std::string kContinuedRowKey = "HISTORY_CONTINUED_ROW";
/// The date of the last daily attempt (yyyymmdd).
inline const std::string kDailyDateKey = "DAILY_LAST_DATE";
/// The compendium's met cards and treasures.
inline const std::string kSeenKey = "COMPENDIUM_SEEN";

struct RunStart {
  std::uint64_t seed = 0;
  bool daily = false;
};
/// Kept until the next run starts; commits.
void storeRunStart(engine::KeyValueStore& store, const RunStart& start);
RunStart runStart(engine::KeyValueStore& store);

/// Card or treasure ids as "Dog1 Monkey2" and back (unknown names are dropped).
std::string cardsText(const std::vector<CardId>& cards);
std::vector<CardId> cardsFrom(const std::string& text);
std::string treasuresText(const std::vector<TreasureId>& treasures);
std::vector<TreasureId> treasuresFrom(const std::string& text);

/// A run as it stands, as text (for the rematch) and back; nullopt for a damaged text.
/// `generatorState` (the game generator's `stateText` at the battle's start) lets the rematch draw
/// the same enemies, entries and chest; rows written before it was kept have none.
std::string snapshotText(const SuspensionData& run, const std::string& generatorState = "");
std::optional<SuspensionData> snapshotFrom(const std::string& text);
/// The generator state kept in a snapshot text; empty when it kept none.
std::string snapshotGeneratorState(const std::string& text);

/// What ended the run, for the row's cause column: the attacker of the last hits.
struct RowInput {
  RunResult result = RunResult::Lost;
  int score = 0;
  int rubies = 0;
  int date = 0;
  std::string cause;
  std::int64_t gameMilliseconds = 0;
  std::string actionLog;
  std::string snapshot;
};
HistoryRow rowOf(const RunState& run, const RunStart& start, const RowInput& in);

/// Writes the row of a run that ended: a new row, or the one its retry left behind.
/// Returns the row's id.
std::int64_t recordRunEnd(engine::KeyValueStore& store, HistoryRow row);
/// Marks the row just written as the one a retry of this run replaces.
void keepRowForRetry(engine::KeyValueStore& store, std::int64_t id);

struct ModeStats {
  int runs = 0;
  int clears = 0;
  int bestScore = 0;
  int bestStage = 0;
};
struct Stats {
  std::array<ModeStats, 4> modes{};
  /// The runs of each level of the veterans' ladder (level 1 and up).
  std::map<int, ModeStats> ladderLevels;
  /// How many cleared runs ended holding each card (once per run) or treasure.
  std::map<CardId, int> cardsInClears;
  std::map<TreasureId, int> treasuresInClears;
  /// How many runs held each card or treasure at their end.
  std::map<CardId, int> cardsHeld;
  std::map<TreasureId, int> treasuresHeld;
  /// Runs that ended on each stage (cleared runs on their last stage number).
  std::map<int, int> endStages;
};
Stats statsOf(const std::vector<HistoryRow>& rows);
/// The `count` most frequent entries, most first (ties by id).
template <class Id>
std::vector<std::pair<Id, int>> mostFrequent(const std::map<Id, int>& counts, size_t count);

/// The daily run's seed: a fixed hash of the date's digits, the same for every player.
std::uint64_t dailySeed(int yyyymmdd);
/// The daily run plays Normal rules without the power release.
inline constexpr Mode kDailyMode = Mode::NormalNoPower;
/// True for the last claimed date and every date before it.
bool dailyPlayed(engine::KeyValueStore& store, int yyyymmdd);
/// Counts today's one attempt; false (and nothing stored) when it was already made or a later
/// date was claimed.
bool claimDaily(engine::KeyValueStore& store, int yyyymmdd);

/// The compendium's met cards and treasures; grows only.
struct Seen {
  std::set<CardId> cards;
  std::set<TreasureId> treasures;
};
Seen seen(engine::KeyValueStore& store);
/// Adds what was met; stores (and commits) only when something is new.
void markSeen(engine::KeyValueStore& store, const std::vector<CardId>& cards,
              const std::vector<TreasureId>& treasures);

}  // namespace run_history
