// The store's tables of records: both stores keep the same rules for any schema, a record that
// does not fit its columns is refused, and one table name keeps one set of columns.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/record_table.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using engine::FieldValue;
using engine::TableColumn;
using Kind = TableColumn::Kind;

// The true on body and attachment marks them as left out of listings: newestFirst gives them back
// empty and counts their bytes instead. The order of the columns is the order of a record's
// values, so index 2 below is the body.
const engine::TableSchema kNotes{"notes",
                                 {{"day", Kind::Integer},
                                  {"title", Kind::Text},
                                  {"body", Kind::Text, true},
                                  {"attachment", Kind::Text, true}}};

// Values must stand in the order of kNotes' columns. The id is passed as 0 because append hands
// back the one the record is found by. The attachment is two bytes long, which is the + 2 in the
// byte counts below.
engine::TableRecord note(std::int64_t day, const std::string& body) {
  return {0,
          {FieldValue(day), FieldValue(std::string("t")), FieldValue(body),
           FieldValue(std::string("xy"))}};
}

// Runs the same rules against whichever store it is given. The store must start empty, since the
// counts are exact and each step builds on the records left by the one before.
void checkRules(engine::KeyValueStore& store) {
  engine::RecordTable& notes = store.table(kNotes);
  EXPECT_EQ(&store.table(kNotes), &notes) << "one table per name";
  const auto first = notes.append(note(1, "first body"));
  const auto second = notes.append(note(2, "second"));
  const auto listed = notes.newestFirst();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].id, second);
  EXPECT_EQ(std::get<std::string>(listed[0].values[2]), "") << "left out of a listing";
  // "second" is 6 bytes and "xy" is 2.
  EXPECT_EQ(listed[0].leftOutBytes, 6 + 2) << "the left-out texts' bytes, added up";
  EXPECT_EQ(std::get<std::int64_t>(listed[1].values[0]), 1);
  const auto found = notes.find(first);
  ASSERT_TRUE(found);
  EXPECT_EQ(std::get<std::string>(found->values[2]), "first body");
  // A record found by id carries its full texts, yet the count still covers the columns a listing
  // leaves out: 10 for "first body" and 2 for "xy".
  EXPECT_EQ(found->leftOutBytes, 10 + 2);

  // One value for four columns is refused, and so is the right number of values with a text where
  // day needs an integer.
  EXPECT_THROW(notes.append({0, {FieldValue(std::int64_t{1})}}), std::invalid_argument);
  EXPECT_THROW(notes.append({0,
                             {FieldValue(std::string("1")), FieldValue(std::string()),
                              FieldValue(std::string()), FieldValue(std::string())}}),
               std::invalid_argument);
  // The same name with its last column dropped. The schema is copied first so that kNotes itself
  // stays whole for the later calls.
  engine::TableSchema other = kNotes;
  other.columns.pop_back();
  EXPECT_THROW(store.table(other), std::logic_error);

  // A table first used inside a transaction that fails is left empty with the rest of it.
  const engine::TableSchema kLater{"later", {{"n", Kind::Integer}}};
  // The exception must come out of transaction unchanged in type, after both appends have been
  // undone.
  EXPECT_THROW(store.transaction([&] {
    notes.append(note(3, "gone"));
    store.table(kLater).append({0, {FieldValue(std::int64_t{5})}});
    throw std::runtime_error("disk full");
  }),
               std::runtime_error);
  // Still the two records from the start: neither the refused appends nor the undone one left
  // anything behind.
  EXPECT_EQ(notes.newestFirst().size(), 2u);
  EXPECT_TRUE(store.table(kLater).newestFirst().empty());
}

TEST(RecordTable, MemoryStoreTablesKeepTheRules) {
  engine::MemoryStore store;
  checkRules(store);
}

// The directory is declared before the store, so the store is destroyed first and no longer uses
// its file when the directory goes.
TEST(RecordTable, SqliteStoreTablesKeepTheRules) {
  testing_support::TempDir dir;
  engine::SqliteStore store(dir.file("velmora.sqlite3"));
  checkRules(store);
}

}  // namespace
