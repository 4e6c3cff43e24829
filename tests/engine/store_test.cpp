#include <gtest/gtest.h>

#include "engine/database.h"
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
  EXPECT_EQ(st.integer(0), 2);
}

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

}  // namespace
