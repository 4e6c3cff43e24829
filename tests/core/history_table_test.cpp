/*
 * Exercises stored run history against the in-memory store and the SQLite store, then against
 * database files whose history table has another shape. Two template functions hold the
 * expectations both stores share, and the tests hand them a freshly opened store. The remaining
 * tests build a table with raw SQL, close that connection, and open a SqliteStore on the same path
 * to see what becomes of the rows. A new HistoryTable is made for each call, so whatever carries
 * over from one call to the next lives in the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "core/history_table.h"
#include "engine/database.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

// The texts are the same for every stage, so only the stage tells two rows apart. The log is 26
// bytes long with its two line breaks counted, which is the length the byte checks compare with.
HistoryRow rowOfStage(int stage) {
  HistoryRow row;
  row.date = 20261224;
  row.stage = stage;
  row.deck = "Dog1 Dog1";
  row.actionLog = "velmora-actions 1\nactions\n";
  row.snapshot = "12 80 64 45 0 0 0 0 0 0 0 0 0\nDog1\n";
  return row;
}

// Both stores keep the same rules: rows newest first, a replace by id, and a row written
// inside a failed store transaction gone with the rest of it.
template <class Store>
void checkRowsFollowTheStoreRules(Store& store) {
  const auto first = HistoryTable(store).append(rowOfStage(3));
  const auto second = HistoryTable(store).append(rowOfStage(7));
  auto rows = HistoryTable(store).newestFirst();
  // A failed ASSERT leaves only this function, before the rows are indexed; the calling test
  // carries on after it.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, second);
  EXPECT_EQ(rows[1].stage, 3);
  EXPECT_EQ(rows[0].snapshot, rowOfStage(7).snapshot) << "texts keep their line breaks";
  EXPECT_EQ(rows[0].actionLog, "") << "a listing leaves the long logs out";
  EXPECT_EQ(rows[0].actionLogBytes, static_cast<std::int64_t>(rowOfStage(7).actionLog.size()));
  EXPECT_EQ(HistoryTable(store).find(second)->actionLog, rowOfStage(7).actionLog);

  // Starts from find, which reads the log too, so the replacement is the whole row with just its
  // stage and level altered.
  auto changed = *HistoryTable(store).find(first);
  changed.stage = 9;
  changed.level = 4;
  EXPECT_TRUE(HistoryTable(store).replace(changed));
  EXPECT_EQ(HistoryTable(store).find(first)->stage, 9);
  EXPECT_EQ(HistoryTable(store).find(first)->level, 4);
  EXPECT_EQ(HistoryTable(store).newestFirst()[1].level, 4);
  // No row has the id 999. The replace has to report false and add nothing, which the count of 2
  // further down also confirms.
  changed.id = 999;
  EXPECT_FALSE(HistoryTable(store).replace(changed));

  // The key and the row are both written before the throw, so the transaction must undo the two
  // together and still let the exception out to the caller.
  EXPECT_THROW(store.transaction([&] {
    store.setString("k", "v");
    HistoryTable(store).append(rowOfStage(20));
    throw std::runtime_error("disk full");
  }),
               std::runtime_error);
  EXPECT_EQ(HistoryTable(store).newestFirst().size(), 2u);
  EXPECT_EQ(store.getString("k"), "");
}

TEST(HistoryTable, MemoryStoreRowsFollowTheStoreRules) {
  engine::MemoryStore store;
  checkRowsFollowTheStoreRules(store);
}

TEST(HistoryTable, SqliteRowsFollowTheStoreRulesAndSurviveAReopen) {
  // Declared before the stores and so destroyed after them, which keeps the directory's object
  // alive while a store has its file open.
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  {
    // The inner scope closes this store, so what the reopened one reads must come from the file.
    engine::SqliteStore store(path);
    checkRowsFollowTheStoreRules(store);
  }
  engine::SqliteStore reopened(path);
  const auto rows = HistoryTable(reopened).newestFirst();
  ASSERT_EQ(rows.size(), 2u);
  // Index 1 is the older row: appended with stage 3, then replaced with stage 9.
  EXPECT_EQ(rows[1].stage, 9);
  EXPECT_EQ(HistoryTable(reopened).find(rows[0].id)->actionLog, rowOfStage(7).actionLog);
}

TEST(HistoryTable, AHistoryTableOfOtherColumnsIsSetAsideAndANewOneMade) {
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  // Opens and closes its own connection, so the table is in the file before a store looks at it.
  // The column list must contain id, because the insert names it; the row with id 7 is the mark by
  // which the table is recognised later.
  auto makeForeign = [&](const char* columns) {
    engine::Database db(path);
    // Needed by the second call, when the file already has the history table that the store made.
    db.exec("DROP TABLE IF EXISTS history");
    db.exec(std::string("CREATE TABLE history(") + columns + ")");
    db.exec("INSERT INTO history(id) VALUES(7)");
  };
  makeForeign("id INTEGER PRIMARY KEY, note TEXT");
  {
    engine::SqliteStore store(path);
    // Row 7 of the foreign table must not show up as history.
    EXPECT_TRUE(HistoryTable(store).newestFirst().empty());
    HistoryTable(store).append(rowOfStage(3));
    ASSERT_EQ(HistoryTable(store).newestFirst().size(), 1u);
  }
  // One of ours missing a column is foreign too; the next free name keeps it.
  makeForeign(
      "id INTEGER PRIMARY KEY, date INTEGER, mode INTEGER, seed INTEGER, result INTEGER, stage "
      "INTEGER, score INTEGER, rubies INTEGER, daily INTEGER, deck TEXT, treasures TEXT, cause "
      "TEXT, game_milliseconds INTEGER, action_log TEXT");
  {
    // Unlike the older tables that later tests see upgraded in place, the one just made has no
    // snapshot column.
    engine::SqliteStore store(path);
    HistoryTable(store).append(rowOfStage(5));
    ASSERT_EQ(HistoryTable(store).newestFirst().size(), 1u);
    EXPECT_EQ(HistoryTable(store).newestFirst()[0].stage, 5);
  }
  engine::Database db(path);
  // Two foreign tables were met in turn, so two numbered names must exist, each with its own row
  // 7: the second did not overwrite the first.
  for (const char* kept : {"history_set_aside_1", "history_set_aside_2"}) {
    auto st = db.prepare(std::string("SELECT id FROM ") + kept);
    ASSERT_TRUE(st.step()) << kept << " keeps its rows";
    EXPECT_EQ(st.integer(0), 7);
  }
  // Our own table is left as it is.
  {
    engine::SqliteStore store(path);
    EXPECT_EQ(HistoryTable(store).newestFirst().size(), 1u);
  }
  auto count = db.prepare("SELECT count(*) FROM sqlite_master WHERE name LIKE 'history_set%'");
  ASSERT_TRUE(count.step());
  EXPECT_EQ(count.integer(0), 2);
}

// The listing a page at a time and the statistics' columns, the same from both stores: only
// what each reads is there, and a page past the end is empty.
template <class Store>
void checkListingPagesAndTallies(Store& store) {
  std::vector<std::int64_t> ids;
  for (int stage = 1; stage <= 5; ++stage) {
    // Values follow from the stage so that they can be checked by arithmetic: stage 4 gets mode 0,
    // result 0 and score 400, stage 5 gets mode 1, result 1 and score 500, and stage 2 alone is
    // daily. The id of stage n is at ids[n - 1].
    HistoryRow row = rowOfStage(stage);
    row.mode = stage % 4;
    row.result = stage % 2;
    row.score = stage * 100;
    row.daily = stage == 2;
    row.treasures = "HotPot";
    row.level = stage;
    ids.push_back(HistoryTable(store).append(row));
  }
  EXPECT_EQ(HistoryTable(store).count(), 5);
  // Skips one row and takes three: of stages 5, 4, 3, 2, 1 the page holds 4, 3 and 2.
  const auto page = HistoryTable(store).listing(1, 3);
  ASSERT_EQ(page.size(), 3u);
  EXPECT_EQ(page[0].id, ids[3]) << "newest first, from the offset on";
  EXPECT_EQ(page[2].id, ids[1]);
  EXPECT_EQ(page[0].stage, 4);
  EXPECT_EQ(page[0].score, 400);
  EXPECT_EQ(page[0].mode, 0);
  EXPECT_EQ(page[0].result, 0);
  EXPECT_TRUE(page[2].daily);
  EXPECT_EQ(page[0].date, 20261224);
  EXPECT_EQ(page[0].snapshot, "") << "the listing reads only what it shows";
  EXPECT_EQ(page[0].deck, "");
  // Even the log's length is left at zero here, though newestFirst and summary both fill it in.
  EXPECT_EQ(page[0].actionLogBytes, 0);
  // Offset 4 leaves just stage 1, a short page; offset 5 equals the count and leaves nothing.
  EXPECT_EQ(HistoryTable(store).listing(4, 3).size(), 1u);
  EXPECT_TRUE(HistoryTable(store).listing(5, 3).empty());

  const auto shown = HistoryTable(store).summary(ids[2]);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->snapshot, rowOfStage(3).snapshot);
  EXPECT_EQ(shown->deck, "Dog1 Dog1");
  EXPECT_EQ(shown->actionLog, "") << "the log stays where it is";
  EXPECT_EQ(shown->actionLogBytes, static_cast<std::int64_t>(rowOfStage(3).actionLog.size()));
  EXPECT_FALSE(HistoryTable(store).summary(999));

  auto tallies = HistoryTable(store).tallies();
  ASSERT_EQ(tallies.size(), 5u);
  // Sorted here so that the test does not depend on the order tallies come in; index 4 is then
  // stage 5.
  std::sort(tallies.begin(), tallies.end(),
            [](const auto& a, const auto& b) { return a.stage < b.stage; });
  EXPECT_EQ(tallies[4].score, 500);
  EXPECT_EQ(tallies[4].result, 1);
  EXPECT_EQ(tallies[4].mode, 1);
  EXPECT_EQ(tallies[4].deck, "Dog1 Dog1");
  EXPECT_EQ(tallies[4].treasures, "HotPot");
  EXPECT_EQ(tallies[4].level, 5);
}

TEST(HistoryTable, ListingPagesAndTalliesReadWhatTheyShowFromEitherStore) {
  engine::MemoryStore memory;
  checkListingPagesAndTallies(memory);
  TempDir dir;
  engine::SqliteStore sqlite(dir.file("velmora.sqlite3"));
  checkListingPagesAndTallies(sqlite);
  // From indexes of their own columns, not the rows with their long texts.
  for (const char* query :
       {"SELECT id, date, mode, daily, result, stage, score FROM history INDEXED BY "
        "history_by_id_date_mode_daily_result_stage_score ORDER BY id DESC LIMIT 7 OFFSET 7",
        "SELECT mode, result, score, stage, deck, treasures, level FROM history INDEXED BY "
        "history_of_mode_result_score_stage_deck_treasures_level",
        "SELECT count(*) FROM history"}) {
    // EXPLAIN QUERY PLAN describes the query without running it, and column 3 of each plan row is
    // the readable detail. INDEXED BY makes the prepare fail if the named index is absent, so
    // renaming an index or changing its columns means updating these queries.
    auto plan = sqlite.database().prepare(std::string("EXPLAIN QUERY PLAN ") + query);
    std::string steps;
    while (plan.step()) steps += plan.text(3) + "; ";
    // SQLite says COVERING INDEX when the index alone supplies every column needed and the table
    // itself is not read.
    EXPECT_NE(steps.find("COVERING INDEX"), std::string::npos) << query << ": " << steps;
  }
}

TEST(HistoryTable, ATableOfBeforeTheLogsLengthWasKeptGetsItMeasured) {
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  // In UTF-8 the three kana take nine bytes, so the log is 18 + 9 + 1 = 28 bytes but only 22
  // characters.
  const std::string log = "velmora-actions 2\nプレイ\n";  // bytes, not characters
  {
    engine::Database db(path);
    db.exec(
        "CREATE TABLE history(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER, mode INTEGER, "
        "seed INTEGER, result INTEGER, stage INTEGER, score INTEGER, rubies INTEGER, daily "
        "INTEGER, deck TEXT, treasures TEXT, cause TEXT, game_milliseconds INTEGER, action_log "
        "TEXT, snapshot TEXT)");
    // The columns not named here stay NULL, and the row must still be readable after the upgrade.
    auto st = db.prepare(
        "INSERT INTO history(date, stage, deck, action_log, snapshot) VALUES(20261224, ?1, "
        "'Dog1', ?2, 'snap')");
    st.bind(1, std::int64_t{4}).bind(2, log);
    st.run();
    // Inserted second, so it has the higher id and comes first in the listing.
    db.exec("INSERT INTO history(date, stage, deck, action_log) VALUES(20261225, 6, 'Dog1', '')");
  }
  engine::SqliteStore store(path);
  const auto rows = HistoryTable(store).newestFirst();
  ASSERT_EQ(rows.size(), 2u) << "every row kept";
  EXPECT_EQ(rows[1].actionLogBytes, static_cast<std::int64_t>(log.size()));
  EXPECT_EQ(rows[0].actionLogBytes, 0) << "a row without a recording";
  EXPECT_EQ(HistoryTable(store).summary(rows[1].id)->snapshot, "snap");
  // A row added after the upgrade must have its length recorded as well, not only the rows that
  // were there before.
  const auto added = HistoryTable(store).append(rowOfStage(9));
  EXPECT_EQ(HistoryTable(store).summary(added)->actionLogBytes,
            static_cast<std::int64_t>(rowOfStage(9).actionLog.size()));
  EXPECT_EQ(HistoryTable(store).listing(0, 1)[0].stage, 9);
}

TEST(HistoryTable, ATableFromBeforeTheLadderGainsItsLevelColumnRowsAndAll) {
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  {
    engine::Database db(path);
    db.exec(
        "CREATE TABLE history(id INTEGER PRIMARY KEY AUTOINCREMENT, date INTEGER, mode INTEGER, "
        "seed INTEGER, result INTEGER, stage INTEGER, score INTEGER, rubies INTEGER, daily "
        "INTEGER, deck TEXT, treasures TEXT, cause TEXT, game_milliseconds INTEGER, action_log "
        "TEXT, snapshot TEXT)");
    db.exec(
        "INSERT INTO history(date, mode, seed, result, stage, score, rubies, daily, deck, "
        "treasures, cause, game_milliseconds, action_log, snapshot) VALUES(20261201, 1, 5, 1, 12, "
        "900, 45, 0, 'Dog1', '', '', 60000, '', '')");
  }
  engine::SqliteStore store(path);
  auto rows = HistoryTable(store).newestFirst();
  ASSERT_EQ(rows.size(), 1u) << "the old rows stay";
  EXPECT_EQ(rows[0].stage, 12);
  EXPECT_EQ(rows[0].level, 0) << "a run from before the ladder climbed none";
  HistoryRow climbed = rowOfStage(20);
  climbed.level = 7;
  const auto id = HistoryTable(store).append(climbed);
  EXPECT_EQ(HistoryTable(store).find(id)->level, 7);
  // A second connection looks at the schema in the file while the store is still open.
  engine::Database db(path);
  auto aside = db.prepare("SELECT count(*) FROM sqlite_master WHERE name LIKE 'history_set%'");
  ASSERT_TRUE(aside.step());
  // Zero shows that the level column was added to the existing table, not to a replacement.
  EXPECT_EQ(aside.integer(0), 0) << "nothing set aside";
}

}  // namespace
