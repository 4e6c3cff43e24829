// A run's end and the next run's start are each one transaction: a write that fails at any
// point (a kill, a full disk) leaves the store exactly as it was, never rubies without their
// row or a given-up row beside a suspension that can still be resumed.
#include <gtest/gtest.h>

#include <string>

#include "core/history_table.h"
#include "core/run_end.h"
#include "core/run_history.h"
#include "core/save_data.h"
#include "engine/database.h"
#include "engine/log.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

/// Everything the file holds, as text: every key and every row.
std::string dump(const std::string& path) {
  engine::Database db(path);
  std::string out;
  engine::Statement keys(db.handle(), "SELECT key, text, integer FROM kv ORDER BY key");
  while (keys.step()) {
    out += keys.text(0) + "=" + (keys.isNull(1) ? "" : keys.text(1)) + "/" +
           (keys.isNull(2) ? "" : std::to_string(keys.integer(2))) + "\n";
  }
  engine::Statement rows(db.handle(), "SELECT id, result, stage, score, rubies FROM history");
  while (rows.step()) {
    for (int c = 0; c < 5; ++c) out += std::to_string(rows.integer(c)) + " ";
    out += "\n";
  }
  return out;
}

/// A profile with rubies, a best result, a suspended run and a met card; `retryRow`: a lost
/// run's row kept for its retry, as a game over after a retry finds it.
void prepare(engine::SqliteStore& store, bool retryRow) {
  SaveData profile(store);
  profile.init();
  profile.addRuby(500);
  profile.setResult(Mode::Normal, 6, 1200);
  SuspensionData suspended;
  suspended.stage = 9;
  suspended.hpMax = 70;
  suspended.hp = 20;
  suspended.decklist = {CardId::Dog1};
  profile.setSuspendData(suspended);
  HistoryRow earlier;
  earlier.result = static_cast<int>(RunResult::Lost);
  earlier.stage = 4;
  const std::int64_t id = HistoryTable(store).append(earlier);
  if (retryRow) run_history::keepRowForRetry(store, id);
  run_history::markSeen(store, {CardId::Dog1}, {});
}

run_history::GameOver lostAtStage12() {
  run_history::GameOver end;
  end.mode = Mode::Normal;
  end.stage = 12;
  end.score = 3400;
  end.rubies = 34;
  end.lost = true;
  end.row.result = static_cast<int>(RunResult::Lost);
  end.row.stage = 12;
  end.row.score = 3400;
  end.row.rubies = 34;
  end.deck = {CardId::Dog1, CardId::PigBoss2};
  end.treasures = {TreasureId::HotPot};
  return end;
}

HistoryRow givenUpAtStage9() {
  HistoryRow row;
  row.result = static_cast<int>(RunResult::GivenUp);
  row.stage = 9;
  return row;
}

/// Makes every write to `table` that matches `when` fail, as a full disk would.
void failWrites(engine::Database& db, const std::string& table, const std::string& when) {
  for (const char* event : {"INSERT", "UPDATE"}) {
    std::string sql = std::string("CREATE TRIGGER fail_") + event;
    sql += std::string(" BEFORE ") + event + " ON " + table;
    sql += " WHEN " + when;
    sql += " BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    db.exec(sql);
  }
}

struct FailingWrite {
  const char* table;
  const char* when;
  bool gameOver;  ///< the game over makes this write
  bool givenUp;   ///< the new run's start after a suspension makes it
};

// The first, a middle and the last write of each path.
constexpr FailingWrite kFailures[] = {
    {"kv", "NEW.key = 'KEY_SAVE_DATA'", true, true},
    {"history", "1", true, true},
    {"kv", "NEW.key = 'HISTORY_CONTINUED_ROW'", true, true},
    {"kv", "NEW.key = 'COMPENDIUM_SEEN'", true, false},
    {"kv", "NEW.key = 'HISTORY_RUN_SEED'", false, true},
};

TEST(RunEndTest, AFailedWriteAnywhereLeavesTheStoreAsItWas) {
  const bool previous = engine::setLogToStderr(false);
  for (const FailingWrite& failure : kFailures) {
    for (const bool givenUp : {false, true}) {
      if (!(givenUp ? failure.givenUp : failure.gameOver)) continue;
      SCOPED_TRACE(std::string(failure.table) + " " + failure.when +
                   (givenUp ? ", given up" : ", game over"));
      TempDir dir;
      const std::string path = dir.file("velmora.sqlite3");
      std::string before;
      {
        engine::SqliteStore store(path);
        prepare(store, !givenUp);
        before = dump(path);
        failWrites(store.database(), failure.table, failure.when);
        if (givenUp) {
          EXPECT_THROW(run_history::recordRunBegins(store, givenUpAtStage9(), {77, false}),
                       engine::DatabaseError);
        } else {
          EXPECT_THROW(run_history::recordGameOver(store, lostAtStage12()), engine::DatabaseError);
        }
        // What this connection reads back is the file, not what the failed writes meant.
        EXPECT_EQ(SaveData(store).getRuby(), 500);
        EXPECT_TRUE(SaveData(store).getSuspensionData().haveSuspension);
      }
      EXPECT_EQ(dump(path), before);
    }
  }
  engine::setLogToStderr(previous);
}

TEST(RunEndTest, EachPathWritesAllItsParts) {
  TempDir dir;
  engine::SqliteStore store(dir.file("velmora.sqlite3"));
  prepare(store, true);
  const std::int64_t kept = HistoryTable(store).newestFirst()[0].id;
  SaveData profile(store);

  // The retried run ends in the row its first fall left, which its next retry keeps again.
  EXPECT_EQ(run_history::recordGameOver(store, lostAtStage12()), kept);
  EXPECT_EQ(profile.getRuby(), 534);
  int stage = 0, score = 0;
  profile.getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 12);
  EXPECT_EQ(score, 3400);
  EXPECT_FALSE(profile.getSuspensionData().haveSuspension);
  ASSERT_EQ(HistoryTable(store).newestFirst().size(), 1u);
  EXPECT_EQ(HistoryTable(store).newestFirst()[0].stage, 12);
  EXPECT_EQ(store.getString(run_history::kContinuedRowKey), std::to_string(kept));
  EXPECT_EQ(run_history::seen(store).cards.count(CardId::PigBoss2), 1u);
  EXPECT_EQ(run_history::seen(store).treasures.count(TreasureId::HotPot), 1u);

  // A lower result keeps the best; a cleared run is kept for no retry.
  run_history::GameOver cleared = lostAtStage12();
  cleared.stage = 3;
  cleared.score = 100;
  cleared.lost = false;
  store.setString(run_history::kContinuedRowKey, "");
  const std::int64_t clearedId = run_history::recordGameOver(store, cleared);
  EXPECT_NE(clearedId, kept);
  profile.getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 12);
  EXPECT_EQ(score, 3400);
  EXPECT_EQ(store.getString(run_history::kContinuedRowKey), "");

  // A suspended run given up for a new one: its row, one more play, the suspension gone.
  SuspensionData suspended;
  suspended.stage = 9;
  profile.setSuspendData(suspended);
  const int plays = profile.getPlayCount();
  run_history::recordRunBegins(store, givenUpAtStage9(), {77, true});
  EXPECT_EQ(profile.getPlayCount(), plays + 1);
  EXPECT_FALSE(profile.getSuspensionData().haveSuspension);
  EXPECT_EQ(HistoryTable(store).newestFirst()[0].result, static_cast<int>(RunResult::GivenUp));
  EXPECT_EQ(HistoryTable(store).newestFirst().size(), 3u);
  EXPECT_EQ(store.getString(run_history::kContinuedRowKey), "");
  EXPECT_EQ(run_history::runStart(store).seed, 77u);
  EXPECT_TRUE(run_history::runStart(store).daily);
}

}  // namespace
