/*
 * Puts the key-value stores through writing, committing, reopening and failing. Writes wait in a
 * store until commit, so the tests tell pending values from stored ones by opening the file with a
 * second store, or by asking the memory store what it has committed. Where both kinds must behave
 * alike, a loop drives them through the common KeyValueStore interface. A transaction groups
 * writes so that an exception undoes them together, even after a commit made inside it. The damage
 * cases run from a table, each in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include <filesystem>
#include <fstream>

#include "engine/database.h"
#include "engine/folder_lock.h"
#include "engine/log.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

TEST(StoreTest, WritesArePendingUntilCommitAndDurableAfter) {
  TempDir dir;
  const std::string path = dir.file("velmora.sqlite3");
  {
    engine::SqliteStore store(path);
    store.setString("a", "hello");
    store.setInt("n", 7);
    EXPECT_EQ(store.getString("a"), "hello") << "pending writes read back at once";
    store.commit();
    store.setString("a", "lost");
    store.setInt("n", 99);
  }  // closed without commit: like a crash before the next commit
  // A second store has to read the file, so these values cannot come from the first one's memory.
  // The defaults, empty text and 0, differ from the expected values and would show a lost commit.
  engine::SqliteStore reopened(path);
  EXPECT_EQ(reopened.getString("a"), "hello");
  EXPECT_EQ(reopened.getInt("n", 0), 7);
}

TEST(StoreTest, TextAndIntegerColumnsAreIndependentAndAbsentKeysDefault) {
  TempDir dir;
  engine::SqliteStore store(dir.file("s.sqlite3"));
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_EQ(store.getInt("missing", 42), 42);
  EXPECT_FALSE(store.hasString("missing"));
  store.setInt("k", -5);
  // Committing between the two writes to "k" makes the second one meet an existing row, where it
  // must change the text column and leave the integer alone.
  store.commit();
  EXPECT_EQ(store.getString("k"), "") << "an integer write leaves the text empty";
  store.setString("k", "x");
  store.commit();
  EXPECT_EQ(store.getInt("k", 0), -5) << "a string write keeps the integer";
  // Keys and values with quotes never reach the SQL text.
  store.setString("it's", "'); DROP TABLE kv; --");
  store.commit();
  EXPECT_EQ(store.getString("it's"), "'); DROP TABLE kv; --");
  auto st = store.database().prepare("SELECT count(*) FROM kv");
  ASSERT_TRUE(st.step());
  // The rows are "k" and "it's". Two writes to "k" share one row, and asking for "missing" added
  // none.
  EXPECT_EQ(st.integer(0), 2);
}

// SQLite can create a missing file but not its missing folder, so the constructor has to throw.
TEST(StoreTest, UnopenablePathIsReportedWithThePath) {
  try {
    engine::SqliteStore store("/nonexistent-folder/x/velmora.sqlite3");
    FAIL() << "opening should fail";
  } catch (const engine::DatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/x/velmora.sqlite3"),
              std::string::npos);
  }
}

TEST(StoreTest, MemoryStoreKeepsOnlyCommittedValues) {
  engine::MemoryStore store;
  store.setString("a", "1");
  EXPECT_TRUE(store.committedTexts().empty());
  EXPECT_EQ(store.pendingCount(), 1u);
  store.commit();
  EXPECT_EQ(store.committedTexts().at("a"), "1");
}

// The store's damage cases: a zero-length file, a second game on the folder, a full disk and a
// read-modify-write that fails half way. None may lose what was already stored.
// The file store answers reads from memory; each way the stored values can change must reach
// the next read, on the store and on what it keeps derived from a text.
TEST(StoreTest, ReadsKeptInMemoryFollowEveryChange) {
  TempDir dir;
  engine::SqliteStore file(dir.file("velmora.sqlite3"));
  engine::MemoryStore memory;
  // Shared pointers compare by address, so the checks below ask for this very object back, not for
  // an equal number.
  auto marker = std::make_shared<const int>(7);
  // The casts give the list a single element type, which pointers to two different classes would
  // not.
  for (engine::KeyValueStore* store :
       {static_cast<engine::KeyValueStore*>(&file), static_cast<engine::KeyValueStore*>(&memory)}) {
    store->setString("k", "one");
    store->setInt("n", 1);
    store->commit();
    EXPECT_EQ(store->getString("k"), "one");
    store->keepDerived("k", marker);
    EXPECT_EQ(store->derived("k"), marker);

    // The pending write alone must drop the derived value, since reads already return the new text
    // before commit.
    store->setString("k", "two");
    EXPECT_EQ(store->getString("k"), "two") << "a pending write";
    EXPECT_EQ(store->derived("k"), nullptr) << "the text it came from is gone";
    store->commit();
    EXPECT_EQ(store->getString("k"), "two");

    store->keepDerived("k", marker);
    // The transaction writes only "n", yet its undo must also drop what was kept for "k". The
    // commit inside does not make the write final: "n" goes from 1 to 2 and back to 1.
    EXPECT_THROW(store->transaction([store] {
      store->setInt("n", 2);
      store->commit();
      EXPECT_EQ(store->getInt("n", 0), 2) << "read back inside the transaction";
      throw std::runtime_error("undone");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->getInt("n", 0), 1) << "the undone write is not read back";
    EXPECT_EQ(store->derived("k"), nullptr) << "an undone transaction drops what was kept";
  }
  // A write to the table through the connection, as a repair tool would make it.
  file.keepDerived("k", marker);
  // This bypasses setString and setInt, so the store must notice by itself that its remembered
  // values are out of date.
  file.database().exec("UPDATE kv SET text = 'three', integer = 3 WHERE key = 'k'");
  EXPECT_EQ(file.getString("k"), "three");
  EXPECT_EQ(file.getInt("k", 0), 3);
  EXPECT_EQ(file.derived("k"), nullptr);
}

TEST(StoreTest, DamagedOrContestedStorageLosesNothing) {
  // The call returns the previous setting, which the last line of the test puts back so that later
  // tests log as before.
  const bool previousStderr = engine::setLogToStderr(false);
  struct Case {
    const char* what;
    // A failed ASSERT inside a check returns from that lambda only, so the other cases still run.
    std::function<void(TempDir&)> check;
  };
  const Case cases[] = {
      {"zero-length file",
       [](TempDir& dir) {
         // SQLite accepts a zero-length file as a new, empty database, so opening it would raise
         // no error; the store has to look at the size itself.
         const std::string path = dir.file("velmora.sqlite3");
         std::ofstream(path).close();
         // Clears earlier lines so that the last log line examined below comes from this case.
         engine::clearLog();
         {
           engine::SqliteStore store(path);
           store.setString("k", "v");
           store.commit();
         }
         EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1")) << "set aside, not reused";
         EXPECT_EQ(std::filesystem::file_size(path + ".damaged-1"), 0u);
         EXPECT_EQ(engine::SqliteStore(path).getString("k"), "v") << "a working new store";
         ASSERT_FALSE(engine::logLines().empty());
         EXPECT_NE(engine::logLines().back().text.find("empty file"), std::string::npos);
         // Empties the now working store to damage it a second time; the number in the name must
         // go up to 2 instead of replacing the first file.
         std::ofstream(path, std::ios::trunc).close();
         engine::SqliteStore again(path);
         EXPECT_TRUE(std::filesystem::exists(path + ".damaged-2")) << "an earlier one is kept";
       }},
      {"new file",
       [](TempDir& dir) {
         engine::SqliteStore store(dir.file("velmora.sqlite3"));
         EXPECT_FALSE(std::filesystem::exists(dir.file("velmora.sqlite3.new")))
             << "built aside and moved into place";
         // A file that was never there is not damage, so nothing is set aside.
         EXPECT_FALSE(std::filesystem::exists(dir.file("velmora.sqlite3.damaged-1")));
       }},
      {"second game on the folder",
       [](TempDir& dir) {
         {
           // This lock lives until the inner block ends, which lets the last check of the case
           // take the folder again.
           engine::FolderLock first(dir.str());
           try {
             engine::FolderLock second(dir.str());
             ADD_FAILURE() << "a second lock on the folder was granted";
           } catch (const engine::FolderBusyError& e) {
             EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos);
             EXPECT_NE(std::string(e.what()).find(dir.str()), std::string::npos);
           }
         }
         EXPECT_NO_THROW(engine::FolderLock again(dir.str())) << "released with its owner";
       }},
      {"disk full",
       [](TempDir& dir) {
         engine::SqliteStore store(dir.file("velmora.sqlite3"));
         store.setString("kept", "before");
         store.commit();
         auto count = store.database().prepare("PRAGMA page_count");
         ASSERT_TRUE(count.step());
         // Capping the file at its present page count stands in for a full disk: the 64 KiB value
         // needs new pages and cannot get them. The limit belongs to this connection, so the store
         // opened at the end is not bound by it.
         store.database().exec("PRAGMA max_page_count = " + std::to_string(count.integer(0)));
         store.setString("big", std::string(64 * 1024, 'x'));
         // The small write shares a commit with the big one, so it must fail along with it.
         store.setString("kept", "after");
         try {
           store.commit();
           ADD_FAILURE() << "the write did not fit, yet no error";
         } catch (const engine::DatabaseError& e) {
           const std::string message = e.what();
           EXPECT_NE(message.find("full"), std::string::npos) << message;
           // SQLite may already have rolled back by itself when the disk is full. A further
           // ROLLBACK then fails with this text, which would hide the real cause.
           EXPECT_EQ(message.find("cannot rollback"), std::string::npos) << message;
         }
         EXPECT_FALSE(store.database().inTransaction());
         // Read through a new store, because the first may still hold "after" as a pending write.
         EXPECT_EQ(engine::SqliteStore(dir.file("velmora.sqlite3")).getString("kept"), "before");
       }},
      {"failed read-modify-write",
       [](TempDir& dir) {
         engine::SqliteStore file(dir.file("velmora.sqlite3"));
         engine::MemoryStore memory;
         for (engine::KeyValueStore* store : {static_cast<engine::KeyValueStore*>(&file),
                                              static_cast<engine::KeyValueStore*>(&memory)}) {
           store->setInt("n", 1);
           store->commit();
           EXPECT_THROW(store->transaction([store] {
             store->setInt("n", store->getInt("n", 0) + 1);
             store->commit();
             // The inner transaction returns normally, but it belongs to the outer one, so its
             // write is undone when the outer one throws.
             store->transaction([store] { store->setString("inner", "joined"); });
             throw std::runtime_error("half way");
           }),
                        std::runtime_error);
           EXPECT_EQ(store->getInt("n", 0), 1) << "undone as one";
           EXPECT_EQ(store->getString("inner"), "");
           // No commit is called here: returning normally from the function commits the work.
           store->transaction([store] { store->setInt("n", store->getInt("n", 0) + 1); });
           EXPECT_EQ(store->getInt("n", 0), 2) << "committed at the end";
         }
         EXPECT_EQ(engine::SqliteStore(dir.file("velmora.sqlite3")).getInt("n", 0), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so files such as ".damaged-1" cannot carry over into the next.
    TempDir dir;
    c.check(dir);
  }
  engine::setLogToStderr(previousStderr);
}

}  // namespace
