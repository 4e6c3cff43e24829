/*
 * Turns runs into history rows and text snapshots, reads them back, and totals the rows into
 * statistics. Ids are stored as words separated by spaces and snapshots as lines, and the readers
 * drop or refuse what they cannot parse. The retry key links the ends of a lost run and its retry:
 * keepRowForRetry fills it, and the next recordRunEnd uses it to replace that row instead of
 * appending one, then empties it.
 */
#include "core/run_history.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "core/history_table.h"
#include "core/run_state.h"
#include "engine/store.h"

namespace run_history {

void storeRunStart(engine::KeyValueStore& store, const RunStart& start) {
  // Decimal text holds the full unsigned 64-bit range, which runStart parses back with stoull.
  store.setString(kRunSeedKey, std::to_string(start.seed));
  store.setInt(kRunDailyKey, start.daily ? 1 : 0);
  store.commit();
}

RunStart runStart(engine::KeyValueStore& store) {
  RunStart start;
  try {
    start.seed = std::stoull(store.getString(kRunSeedKey));
  } catch (const std::exception&) {
    start.seed = 0;  // none stored yet (a run from before the history existed)
  }
  start.daily = store.getInt(kRunDailyKey, 0) != 0;
  return start;
}

double heldRunSeconds(double seconds) {
  // The test is negated because every comparison with NaN is false; testing for seconds <= 0 would
  // let NaN through to the integer cast in runMilliseconds.
  if (!(seconds > 0)) return 0;  // NaN and negatives
  return std::min(seconds, kMostRunSeconds);
}

std::int64_t runMilliseconds(double seconds) {
  // Holding the seconds first bounds the product at 10,000,000,000, which fits in 64 bits. The
  // cast drops the fraction, so 1.2345 seconds gives 1234.
  return static_cast<std::int64_t>(heldRunSeconds(seconds) * 1000);
}

double storedRunSeconds(engine::KeyValueStore& store) {
  const std::string text = store.getString(kRunSecondsKey);
  char* end = nullptr;
  // strtod leaves end at the first character it did not use, so "12.5x" is refused as a whole
  // instead of being read as 12.5.
  const double seconds = std::strtod(text.c_str(), &end);
  // None stored, or not a number: the run's clock starts again rather than lying.
  if (text.empty() || end != text.c_str() + text.size()) return 0;
  return heldRunSeconds(seconds);
}

namespace {

// The name function must return words without white space, or idsFrom would split one id into two
// words.
template <class Id, class Name>
std::string idsText(const std::vector<Id>& ids, Name name) {
  std::string text;
  for (Id id : ids) {
    if (!text.empty()) text += ' ';
    text += name(id);
  }
  return text;
}

// Order and repeats are kept, as a deck with two copies of a card needs; empty text gives an empty
// list.
template <class Id, class Parse>
std::vector<Id> idsFrom(const std::string& text, Parse parse) {
  std::vector<Id> ids;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (auto id = parse(word)) ids.push_back(*id);
  }
  return ids;
}

}  // namespace

std::string cardsText(const std::vector<CardId>& cards) {
  return idsText(cards, [](CardId id) { return std::string(cardIdName(id)); });
}
std::vector<CardId> cardsFrom(const std::string& text) {
  return idsFrom<CardId>(text, [](const std::string& w) { return cardIdFromName(w); });
}
std::string treasuresText(const std::vector<TreasureId>& treasures) {
  return idsText(treasures, [](TreasureId id) { return std::string(treasureIdName(id)); });
}
std::vector<TreasureId> treasuresFrom(const std::string& text) {
  return idsFrom<TreasureId>(text, [](const std::string& w) { return treasureIdFromName(w); });
}

std::string snapshotText(const SuspensionData& run, const std::string& generatorState) {
  // One line of numbers, then the deck, then the treasures, then (newer rows) the generator.
  std::ostringstream out;
  // The order is the format: snapshotFrom reads these thirteen numbers back by position as v[0] to
  // v[12], so both sides must change together.
  out << run.stage << ' ' << run.hpMax << ' ' << run.hp << ' ' << run.gold << ' '
      << run.buyLifeCount << ' ' << run.buyUpgradeCount << ' ' << run.buyDeleteCount << ' '
      << run.stagesSinceShop << ' ' << run.noDamageMinorBattles << ' ' << run.noDamageBoss << ' '
      << run.addPower << ' ' << static_cast<int>(run.playMode) << ' ' << (run.isNoRuby ? 1 : 0)
      << '\n'
      << cardsText(run.decklist) << '\n'
      << treasuresText(run.ownedTreasures);
  // The state comes last, so the first three lines keep their places with or without it.
  if (!generatorState.empty()) out << '\n' << generatorState;
  return out.str();
}

std::string snapshotGeneratorState(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  // Past the numbers, the deck and the treasures.
  for (int i = 0; i < 4; ++i) {
    // Each read overwrites the one before, so the fourth line is what remains; a text of three
    // lines fails here and gives an empty state.
    if (!std::getline(in, line)) return "";
  }
  return line;
}

std::optional<SuspensionData> snapshotFrom(const std::string& text) {
  std::istringstream in(text);
  std::string numbers, deck, treasures;
  if (!std::getline(in, numbers)) return std::nullopt;
  // A missing line leaves its string empty. No treasures is a valid run, but an empty deck is
  // refused below.
  std::getline(in, deck);
  std::getline(in, treasures);
  std::istringstream n(numbers);
  // Read wide and held to the ranges the profile's suspended run has (save_limits), so a
  // damaged row's numbers cannot overflow the battle's arithmetic.
  long long v[13] = {};
  for (long long& number : v) {
    // Too few numbers, a word that is not a number, or one too large for long long refuses the
    // whole snapshot.
    if (!(n >> number)) return std::nullopt;
  }
  SuspensionData run;
  using namespace save_limits;
  run.stage = kStage.clamp(v[0]);
  run.hpMax = kHp.clamp(v[1]);
  run.hp = kHp.clamp(v[2]);
  run.gold = kGold.clamp(v[3]);
  run.buyLifeCount = kCount.clamp(v[4]);
  run.buyUpgradeCount = kCount.clamp(v[5]);
  run.buyDeleteCount = kCount.clamp(v[6]);
  run.stagesSinceShop = kCount.clamp(v[7]);
  run.noDamageMinorBattles = kCount.clamp(v[8]);
  run.noDamageBoss = kCount.clamp(v[9]);
  run.addPower = kPower.clamp(v[10]);
  const long long mode = v[11];
  const long long noRuby = v[12];
  // A bad mode is refused, not clamped, since clamping would turn the run into one of another
  // mode. hpMax must be at least 1 because std::clamp below needs its lower bound not to exceed
  // its upper one.
  if (mode < 0 || mode > 3 || run.hpMax <= 0) return std::nullopt;
  run.playMode = static_cast<Mode>(mode);
  run.isNoRuby = noRuby != 0;
  run.haveSuspension = true;
  // With hpMax at 30, an hp of 45 becomes 30 and an hp of 0 becomes 1, so the rematch starts
  // alive.
  run.hp = std::clamp(run.hp, 1, run.hpMax);
  run.decklist = cardsFrom(deck);
  run.ownedTreasures = treasuresFrom(treasures);
  if (run.decklist.empty()) return std::nullopt;
  return run;
}

// The row's id is not set here; recordRunEnd decides it when the row is written.
HistoryRow rowOf(const RunState& run, const RunStart& start, const RowInput& in) {
  HistoryRow row;
  row.date = in.date;
  row.mode = static_cast<int>(run.mode());
  // A seed of 2^63 or more turns negative in the signed column; casting it back to unsigned gives
  // the same seed.
  row.seed = static_cast<std::int64_t>(start.seed);
  row.daily = start.daily;
  row.result = static_cast<int>(in.result);
  row.stage = run.stage();
  row.score = in.score;
  row.rubies = in.rubies;
  row.deck = cardsText(run.deck());
  row.treasures = treasuresText(run.treasures());
  row.cause = in.cause;
  row.gameMilliseconds = in.gameMilliseconds;
  row.actionLog = in.actionLog;
  row.snapshot = in.snapshot;
  row.level = run.ladderLevel();
  return row;
}

std::int64_t recordRunEnd(engine::KeyValueStore& store, HistoryRow row) {
  store.transaction([&] {
    const std::string kept = store.getString(kContinuedRowKey);
    std::int64_t id = 0;
    try {
      // An empty or unreadable key ends as id 0, which leads to a new row, so a damaged key does
      // not cost the run its record.
      id = kept.empty() ? 0 : std::stoll(kept);
    } catch (const std::exception&) {
      id = 0;
    }
    row.id = id;
    // The kept id is already in the row when replace is tried. If replace returns false, the row
    // is appended and takes the id that append returns.
    if (id == 0 || !HistoryTable(store).replace(row)) row.id = HistoryTable(store).append(row);
    // Emptied whether the row was replaced or appended, so a later run does not overwrite it
    // unless keepRowForRetry sets the key again.
    store.setString(kContinuedRowKey, "");
  });
  return row.id;
}

void keepRowForRetry(engine::KeyValueStore& store, std::int64_t id) {
  store.setString(kContinuedRowKey, std::to_string(id));
  store.commit();
}

Stats statsOf(const std::vector<HistoryRow>& rows) {
  Stats stats;
  for (const auto& row : rows) {
    // Guards the index into the four modes. A skipped row counts nowhere, not even in the card and
    // stage totals.
    if (row.mode < 0 || row.mode > 3) continue;
    ModeStats& m = stats.modes[static_cast<size_t>(row.mode)];
    const bool cleared = row.result == static_cast<int>(RunResult::Cleared);
    // A run at ladder level 3 counts twice, once under its mode and once under level 3, whose
    // entry is created on first use. Level 0 leaves a null pointer, which the loop skips.
    for (ModeStats* counted : {&m, row.level > 0 ? &stats.ladderLevels[row.level] : nullptr}) {
      if (!counted) continue;
      counted->runs += 1;
      if (cleared) counted->clears += 1;
      counted->bestScore = std::max(counted->bestScore, row.score);
      counted->bestStage = std::max(counted->bestStage, row.stage);
    }
    stats.endStages[row.stage] += 1;
    auto cards = cardsFrom(row.deck);
    // unique removes only neighbouring equals, so the sort must come first. A deck with two Dog1
    // then adds one to that card's count, not two.
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
    for (CardId c : cards) {
      stats.cardsHeld[c] += 1;
      if (cleared) stats.cardsInClears[c] += 1;
    }
    auto treasures = treasuresFrom(row.treasures);
    std::sort(treasures.begin(), treasures.end());
    treasures.erase(std::unique(treasures.begin(), treasures.end()), treasures.end());
    for (TreasureId t : treasures) {
      stats.treasuresHeld[t] += 1;
      if (cleared) stats.treasuresInClears[t] += 1;
    }
  }
  return stats;
}

template <class Id>
std::vector<std::pair<Id, int>> mostFrequent(const std::map<Id, int>& counts, size_t count) {
  std::vector<std::pair<Id, int>> sorted(counts.begin(), counts.end());
  // The map hands over its ids in ascending order and a stable sort keeps that order among equal
  // counts. Counts of 2, 5 and 2 for ids A, B and C give B, A, C, and a limit of 2 leaves B, A.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  if (sorted.size() > count) sorted.resize(count);
  return sorted;
}
// The template's body is in this source file, so each id type that other files use needs an
// explicit instantiation here.
template std::vector<std::pair<CardId, int>> mostFrequent(const std::map<CardId, int>&, size_t);
template std::vector<std::pair<TreasureId, int>> mostFrequent(const std::map<TreasureId, int>&,
                                                              size_t);

std::uint64_t dailySeed(int yyyymmdd) {
  // FNV-1a over the eight digits: fixed forever, so every player gets the same run that day.
  std::uint64_t hash = 14695981039346656037ULL;
  // The digits go in from left to right, each by xor and then multiply. Unsigned overflow wraps
  // modulo 2^64 on every platform; changing either step or their order would give each date
  // another run.
  for (char c : std::to_string(yyyymmdd)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

bool dailyPlayed(engine::KeyValueStore& store, int yyyymmdd) {
  // A date at or before the last claimed one counts as played: a clock set back gives no
  // second attempt.
  return yyyymmdd <= store.getInt(kDailyDateKey, 0);
}

// The check and the write share one transaction. The early return leaves only the lambda, so
// claimed stays false and the date stays as it was.
bool claimDaily(engine::KeyValueStore& store, int yyyymmdd) {
  bool claimed = false;
  store.transaction([&] {
    if (dailyPlayed(store, yyyymmdd)) return;
    store.setInt(kDailyDateKey, yyyymmdd);
    claimed = true;
  });
  return claimed;
}

Seen seen(engine::KeyValueStore& store) {
  const std::string text = store.getString(kSeenKey);
  const auto split = text.find('\n');
  Seen s;
  // Without a newline split is npos, so substr takes the whole text as cards and the treasures
  // stay empty.
  for (CardId c : cardsFrom(text.substr(0, split))) s.cards.insert(c);
  if (split != std::string::npos) {
    for (TreasureId t : treasuresFrom(text.substr(split + 1))) s.treasures.insert(t);
  }
  return s;
}

void markSeen(engine::KeyValueStore& store, const std::vector<CardId>& cards,
              const std::vector<TreasureId>& treasures) {
  store.transaction([&] {
    Seen s = seen(store);
    const size_t before = s.cards.size() + s.treasures.size();
    s.cards.insert(cards.begin(), cards.end());
    s.treasures.insert(treasures.begin(), treasures.end());
    // Inserting can only grow the sets, so an unchanged total means that nothing new was met.
    if (s.cards.size() + s.treasures.size() == before) return;
    store.setString(kSeenKey, cardsText({s.cards.begin(), s.cards.end()}) + "\n" +
                                  treasuresText({s.treasures.begin(), s.treasures.end()}));
  });
}

}  // namespace run_history
