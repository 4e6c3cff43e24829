/*
 * Checks how the player's profile lives as one JSON text in a key-value store, beside a backup of
 * the previous text and a copy of the last damaged one. A SaveData works on the store it is given,
 * so tests make a new one freely and see the same profile. Numbers out of range are clamped when
 * read or written; text that cannot be read is replaced from the backup, or by a fresh profile if
 * there is none. In both read cases the original text is kept and the repaired one stored. One
 * fixture reopens a SQLite file between steps, the other stays on a single store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/save_data.h"
#include "engine/database.h"
#include "engine/log.h"
#include "engine/store.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::TempDir;

// Compared byte for byte, so member order, spacing and default values all count. The compiler
// joins the pieces with nothing between them. The boost lists have ten flags each, for the indexes
// 0 to 9.
constexpr const char* kFreshProfile =
    R"({"releasedList":[],"lifeUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("powerUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("goldUpList":[false,false,false,false,false,false,false,false,false,false],)"
    R"("ruby":0,"playCount":0,"shopCount":0,"tipCount":0,"doneSheepBattle":false,)"
    R"("doneOriginBattle":false,"normalStage":0,"hardStage":0,"normalNoPowerStage":0,)"
    R"("hardNoPowerStage":0,"normalScore":0,"hardScore":0,"normalNoPowerScore":0,)"
    R"("hardNoPowerScore":0,"soundMute":false,"beforeOpenDate":0,"suspensionData":)"
    R"({"haveSuspension":false,"stage":1,"hpMax":30,"hp":30,"gold":100,"buyLifeCount":0,)"
    R"("buyUpgradeCount":0,"buyDeleteCount":0,"shopNotAppear":0,"noDamageZako":0,)"
    R"("noDamageBoss":0,"addPower":0,"playMode":0,"isNoRuby":false,"decklist":[],)"
    R"("playerTreasureList":[]}})";

// Every operation against a real file store that is closed and reopened between calls.
class SaveDataFileTest : public GameFixture {
 protected:
  // The store must be open before profile() can refer to it, so reopen() comes ahead of init().
  void SetUp() override {
    GameFixture::SetUp();
    reopen();
    profile().init();
  }
  // The store is closed before the base fixture takes down what it set up.
  void TearDown() override {
    file_.reset();
    GameFixture::TearDown();
  }
  // Closes the old store first: assigning straight from make_unique would open the second one
  // while the first still held the file. A SaveData made before this call refers to the destroyed
  // store and must not be used afterwards.
  void reopen() {
    file_.reset();
    file_ = std::make_unique<engine::SqliteStore>(dir_.file("velmora.sqlite3"));
  }
  /// The profile in the file store as it is now open.
  SaveData profile() { return SaveData(*file_); }
  // Declared before file_ because members are destroyed in reverse order, so the store goes before
  // its directory does.
  TempDir dir_;
  std::unique_ptr<engine::SqliteStore> file_;
};

TEST_F(SaveDataFileTest, InitWritesTheFreshProfileByteForByteOnce) {
  EXPECT_EQ(file_->getString(SaveData::kKeySaveData), kFreshProfile);
  // A fresh profile has 0 rubies, so 5 tells a kept profile from one that was written anew.
  profile().addRuby(5);
  reopen();
  profile().init();
  EXPECT_EQ(profile().getRuby(), 5) << "a second init leaves the profile alone";
}

TEST_F(SaveDataFileTest, EveryOperationSurvivesReopening) {
  SaveData s = profile();
  s.addTreasureId(TreasureId::Peach);
  // Released treasures are a list and not a set: the second Peach is stored as a second entry.
  s.addTreasureId(TreasureId::Peach);
  s.enableStatBoost(StatBoost::Gold, 3);
  s.addRuby(10);
  // 10 - 30 leaves -20, which has to come back as it is and not as 0.
  s.addRuby(-30);
  s.setResult(Mode::HardNoPower, 21, 5400);
  s.incPlayCount();
  s.setShopCount(4);
  s.setTipCount(9);
  s.setDoneSheepBattle(true);
  s.setDoneOriginBattle(true);
  s.setSoundMute(true);
  s.setLastOpenDate(20261223);
  reopen();
  // A new object is needed here, since s was built on the store that reopen() destroyed.
  SaveData r = profile();
  EXPECT_EQ(r.getReleasedTreasures(),
            (std::vector<TreasureId>{TreasureId::Peach, TreasureId::Peach}));
  EXPECT_TRUE(r.isTreasureReleased(TreasureId::Peach));
  EXPECT_FALSE(r.isTreasureReleased(TreasureId::HotPot));
  EXPECT_TRUE(r.isReleased(StatBoost::Gold, 3));
  EXPECT_FALSE(r.isReleased(StatBoost::Life, 3));
  EXPECT_EQ(r.getRuby(), -20) << "no lower bound on rubies";
  int stage = 0, score = 0;
  r.getResult(Mode::HardNoPower, stage, score);
  EXPECT_EQ(stage, 21);
  EXPECT_EQ(score, 5400);
  // stage still holds 21 from the call above, so reading 0 proves that the out parameter was
  // written and not left alone.
  r.getResult(static_cast<Mode>(7), stage, score);
  EXPECT_EQ(stage, 0) << "an out-of-range mode reads the Normal fields";
  EXPECT_EQ(r.getPlayCount(), 1);
  EXPECT_EQ(r.getShopCount(), 4);
  EXPECT_EQ(r.getTipCount(), 9);
  EXPECT_TRUE(r.getDoneSheepBattle());
  EXPECT_TRUE(r.getDoneOriginBattle());
  EXPECT_TRUE(r.getSoundMute());
  EXPECT_EQ(r.getLastOpenDate(), 20261223);
}

TEST_F(SaveDataFileTest, SuspensionIsStoredAsValidAndCanBeCleared) {
  EXPECT_FALSE(profile().continued());
  SuspensionData s;
  // Left false on purpose: storing a suspension sets the flag whatever the caller passed.
  s.haveSuspension = false;
  s.stage = 9;
  s.decklist = {CardId::Dog2, CardId::Heal3};
  s.ownedTreasures = {TreasureId::Key};
  s.playMode = Mode::Hard;
  // The flag is set first, so that the commit made for the suspension carries it too.
  profile().setContinued(true);
  profile().setSuspendData(s);
  reopen();
  SuspensionData back = profile().getSuspensionData();
  EXPECT_TRUE(back.haveSuspension) << "stored suspensions are always valid";
  // The expected value is corrected only now, after the store has been given false, so that the
  // comparison covers the flag with the other fields.
  s.haveSuspension = true;
  EXPECT_EQ(back, s);
  EXPECT_TRUE(profile().continued()) << "the flag was committed with the profile";
  profile().resetSuspendData();
  EXPECT_EQ(profile().getSuspensionData(), SaveData::emptySuspension());
}

// The stored profile as a tester damages it: the main text missing, empty or NULL beside a
// good backup, and numbers out of their range field by field. Nothing may silently reset.
TEST_F(SaveDataFileTest, DamagedStorageIsRestoredOrClampedNeverReset) {
  // Gathers the error lines so that a case can demand exactly one: none would hide the damage from
  // the player, and several would mean that the repair was repeated.
  auto errorLines = [] {
    std::vector<std::string> out;
    for (const auto& line : engine::logLines())
      if (line.level == engine::LogLevel::Error) out.push_back(line.text);
    return out;
  };
  // Main text damage with a good backup of 4321 rubies.
  struct Lost {
    const char* what;
    const char* sql;
  };
  const Lost lost[] = {
      {"missing", "DELETE FROM kv WHERE key = 'KEY_SAVE_DATA'"},
      {"empty", "UPDATE kv SET text = '' WHERE key = 'KEY_SAVE_DATA'"},
      {"NULL", "UPDATE kv SET text = NULL WHERE key = 'KEY_SAVE_DATA'"},
  };
  for (const Lost& c : lost) {
    SaveData::Item good = SaveData::freshItem();
    good.ruby = 4321;
    const std::string goodText = SaveData::toJson(good);
    file_->setString(SaveData::kKeySaveData, goodText);
    file_->setString(SaveData::kKeySaveDataBackup, goodText);
    file_->commit();
    // Writes to the table directly, past setString. The commit before it puts both good texts in
    // place, so the statement damages the main text and leaves the backup whole.
    file_->database().exec(c.sql);
    reopen();
    // Clears the log so that only what the recovery writes is counted.
    engine::clearLog();
    profile().init();
    profile().init();  // the issue's "start the game twice"
    // This save turns the restored text, with a play count of 0, into the backup and stores a
    // count of 1 as the main text. That is why the backup still equals goodText below.
    profile().incPlayCount();
    reopen();
    EXPECT_EQ(profile().getRuby(), 4321) << c.what << " main text: restored from the backup";
    EXPECT_EQ(profile().getPlayCount(), 1) << c.what;
    EXPECT_EQ(file_->getString(SaveData::kKeySaveDataBackup), goodText)
        << c.what << ": the backup is the restored profile, never a fresh one";
    const auto errors = errorLines();
    // An ASSERT, because errors[0] is read next and an empty list has no first line.
    ASSERT_EQ(errors.size(), 1u) << c.what << ": one line says what happened";
    EXPECT_NE(errors[0].find("restored it from KEY_SAVE_DATA_BACKUP"), std::string::npos)
        << errors[0];
  }

  // Numbers out of range: each field is clamped to its own range, the text as it was is kept.
  struct OutOfRange {
    const char* member;  // in the profile, or in suspensionData with "s."
    const char* stored;
    // Each row brings its own reader, so one loop can check plain getters, out parameters,
    // suspension fields and list sizes.
    std::function<int(SaveData)> read;
    int expected;
  };
  // Turns a pointer to an int member into a reader. The inner lambda copies field, because it runs
  // long after this call has returned.
  auto suspension = [](int SuspensionData::*field) {
    return [field](SaveData s) { return s.getSuspensionData().*field; };
  };
  // The values sit where a careless conversion goes wrong: 18446744073709551615 turns into -1 as a
  // signed 64-bit number, and 4294967296 into 0 when cut to 32 bits. Rubies stop at INT_MAX - 1,
  // so even 2147483647 is one too many. Lists are filtered and not clamped: treasure ids run from
  // 0 to 29, so [29,30] keeps one entry.
  const OutOfRange numbers[] = {
      {"ruby", "18446744073709551615", [](SaveData s) { return s.getRuby(); }, INT_MAX - 1},
      {"ruby", "2147483647", [](SaveData s) { return s.getRuby(); }, INT_MAX - 1},
      {"ruby", "-9223372036854775808", [](SaveData s) { return s.getRuby(); }, -(INT_MAX - 1)},
      {"playCount", "-3", [](SaveData s) { return s.getPlayCount(); }, 0},
      {"shopCount", "9999999999", [](SaveData s) { return s.getShopCount(); }, 1'000'000},
      {"tipCount", "18446744073709551615", [](SaveData s) { return s.getTipCount(); }, 1'000'000},
      {"hardStage", "2147483647",
       [](SaveData s) {
         // getResult hands back two values through references, so the reader needs locals and
         // returns the one under test.
         int stage = 0, score = 0;
         s.getResult(Mode::Hard, stage, score);
         return stage;
       },
       34},
      {"normalScore", "-1",
       [](SaveData s) {
         int stage = 0, score = 0;
         s.getResult(Mode::Normal, stage, score);
         return score;
       },
       0},
      {"beforeOpenDate", "4294967296", [](SaveData s) { return s.getLastOpenDate(); }, 99'991'231},
      {"s.stage", "2147483647", suspension(&SuspensionData::stage), 34},
      {"s.stage", "-1", suspension(&SuspensionData::stage), 0},
      {"s.hpMax", "2147483648", suspension(&SuspensionData::hpMax), 1'000'000},
      {"s.hp", "-5", suspension(&SuspensionData::hp), 0},
      {"s.gold", "18446744073709551615", suspension(&SuspensionData::gold), 1'000'000'000},
      {"s.buyLifeCount", "-2147483648", suspension(&SuspensionData::buyLifeCount), 0},
      {"s.shopNotAppear", "2147483647", suspension(&SuspensionData::stagesSinceShop), 1'000'000},
      {"s.noDamageZako", "2147483647", suspension(&SuspensionData::noDamageMinorBattles),
       1'000'000},
      {"s.addPower", "2147483648", suspension(&SuspensionData::addPower), 99},
      {"s.addPower", "-2147483648", suspension(&SuspensionData::addPower), 0},
      {"s.playMode", "7",
       [](SaveData s) { return static_cast<int>(s.getSuspensionData().playMode); }, 3},
      {"s.decklist", "[0,111,-1,18446744073709551615,5]",
       [](SaveData s) { return static_cast<int>(s.getSuspensionData().decklist.size()); }, 2},
      {"releasedList", "[29,30]",
       [](SaveData s) { return static_cast<int>(s.getReleasedTreasures().size()); }, 1},
  };
  for (const OutOfRange& c : numbers) {
    const std::string member = c.member;
    // rfind with position 0 looks at the start of the string alone, so this is a prefix test.
    // "shopCount" does not match, as its second character is not a dot.
    const bool inSuspension = member.rfind("s.", 0) == 0;
    const std::string name = inSuspension ? member.substr(2) : member;
    std::string text = SaveData::toJson(SaveData::freshItem());
    // Searching from suspensionData onwards keeps a member of the suspension from being looked for
    // in the outer profile.
    const size_t from = inSuspension ? text.find("\"suspensionData\"") : 0;
    const size_t at = text.find("\"" + name + "\":", from);
    ASSERT_NE(at, std::string::npos) << member;
    // The 3 covers two quotes and a colon: for "ruby":0 the name has 4 characters, so the value
    // starts 7 after the opening quote.
    const size_t valueAt = at + name.size() + 3;
    // A list contains commas itself, so it ends just after its closing bracket. A plain value ends
    // before the next comma or brace.
    const size_t valueEnd =
        text[valueAt] == '[' ? text.find(']', valueAt) + 1 : text.find_first_of(",}", valueAt);
    text = text.substr(0, valueAt) + c.stored + text.substr(valueEnd);
    file_->setString(SaveData::kKeySaveData, text);
    file_->commit();
    reopen();
    engine::clearLog();
    // No init() is called after the reopening: the first read alone has to clamp the value, store
    // the corrected text and keep the old one.
    EXPECT_EQ(c.read(profile()), c.expected) << member << " = " << c.stored;
    EXPECT_EQ(file_->getString(SaveData::kKeySaveDataDamaged), text)
        << member << ": the text as it was is kept";
    std::string error;
    std::vector<std::string> changes;
    // fromJson accepts a text with numbers out of range and lists its corrections in changes. An
    // empty list therefore means that the stored text needs none.
    ASSERT_TRUE(SaveData::fromJson(file_->getString(SaveData::kKeySaveData), &error, &changes))
        << error;
    EXPECT_TRUE(changes.empty()) << member << ": the corrected text is stored at once";
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u) << member;
    // The log line must name the member in quotes, so that a reader can tell which number was
    // changed.
    EXPECT_NE(errors[0].find("\"" + name + "\""), std::string::npos) << errors[0];
    reopen();
    EXPECT_EQ(c.read(profile()), c.expected) << member << ": the same after reopening";
  }
}

TEST_F(SaveDataFileTest, ReadsFollowTheStoredTextWithoutReopening) {
  // The store keeps the parsed profile between reads; every change of the text must show.
  SaveData s = profile();
  // This save makes the fresh profile the backup. The 9 rubies below are stored with setString,
  // which leaves the backup alone, so the later recovery gives 0 and neither 5 nor 9.
  s.addRuby(5);
  EXPECT_EQ(s.getRuby(), 5);
  SaveData::Item other = SaveData::freshItem();
  other.ruby = 9;
  file_->setString(SaveData::kKeySaveData, SaveData::toJson(other));
  EXPECT_EQ(s.getRuby(), 9) << "a text stored beside SaveData";
  file_->commit();
  // Changes the row under the store's own methods, so a parsed profile kept from the last read
  // would wrongly still answer 9.
  file_->database().exec("UPDATE kv SET text = '{' WHERE key = 'KEY_SAVE_DATA'");
  EXPECT_EQ(s.getRuby(), 0) << "damaged: recovered from the backup, the fresh profile";
  EXPECT_EQ(file_->getString(SaveData::kKeySaveDataDamaged), "{");
  // The transaction undoes its writes when the exception leaves it, and passes the exception on.
  // Inside, the read must show 3; afterwards a profile remembered from inside would be wrong, so
  // it has to go along with the text.
  EXPECT_THROW(file_->transaction([&] {
    s.addRuby(3);
    EXPECT_EQ(s.getRuby(), 3);
    throw std::runtime_error("undone");
  }),
               std::runtime_error);
  EXPECT_EQ(s.getRuby(), 0) << "an undone change is not read back";
  reopen();
  EXPECT_EQ(profile().getRuby(), 0);
}

TEST_F(SaveDataFileTest, ProfileArithmeticSaturatesAtTheRanges) {
  SaveData::Item item = SaveData::freshItem();
  item.ruby = INT_MAX - 1;
  item.playCount = 1'000'000;
  profile().save(item);
  // A plain int addition would overflow here, which is undefined in C++, so the sum has to be
  // limited before it is stored.
  profile().addRuby(37);  // the issue's lost run on a full purse
  profile().incPlayCount();
  EXPECT_EQ(profile().getRuby(), INT_MAX - 1);
  EXPECT_EQ(profile().getPlayCount(), 1'000'000);
  // Two steps are needed to reach the lower end: 2147483646 - 2147483648 is -2, and the second
  // call would give -2147483650, which is held at -2147483646.
  profile().addRuby(INT_MIN);
  profile().addRuby(INT_MIN);
  EXPECT_EQ(profile().getRuby(), -(INT_MAX - 1));
  // Both values are limited on the way in, to 34 and 1000000000. The stored text is therefore
  // within its ranges and the reads below have nothing to repair.
  profile().setResult(Mode::Normal, 99, INT_MAX);
  int stage = 0, score = 0;
  profile().getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 34);
  EXPECT_EQ(score, 1'000'000'000);
  EXPECT_TRUE(file_->getString(SaveData::kKeySaveDataDamaged).empty())
      << "nothing read was out of range";
}

// For tests that never close the store: they work on the fixture's store_.
class SaveDataTest : public GameFixture {};

TEST_F(SaveDataTest, ReleasedCountCountsEveryTrueEntry) {
  SaveData s(store_);
  s.init();
  s.enableStatBoost(StatBoost::Power, 0);
  s.enableStatBoost(StatBoost::Power, 5);
  EXPECT_EQ(s.getReleasedCount(StatBoost::Power), 2);
  EXPECT_EQ(s.getReleasedCount(StatBoost::Life), 0);
  s.enableStatBoost(StatBoost::Power, 10);  // out of range: refused, nothing written
  EXPECT_TRUE(engine::logContains("enableStatBoost: index 10 is outside 0 to 9"));
  // Reading outside 0 to 9 answers false, while writing there is refused with a log line.
  EXPECT_FALSE(s.isReleased(StatBoost::Power, -1));
}

TEST_F(SaveDataTest, ReleaseLevelFollowsTheLeadingRequirementsMet) {
  struct Case {
    int treasures;
    int upgradesOfEach;
    bool goldZeroMissing;
    ReleasableLevel level;
  };
  // The rows fit a step of three treasures and one more boost of each kind per level: 6 and 2 give
  // Level3, 5 and 2 stay at Level2, 27 and 9 reach Level10. The row with everything but the first
  // gold boost stays at Level1, since counting stops at the first requirement that is not met.
  const Case cases[] = {
      {0, 0, false, ReleasableLevel::Level1},  {3, 1, false, ReleasableLevel::Level2},
      {5, 2, false, ReleasableLevel::Level2},  {6, 2, false, ReleasableLevel::Level3},
      {30, 10, true, ReleasableLevel::Level1}, {27, 9, false, ReleasableLevel::Level10},
  };
  for (const auto& c : cases) {
    SaveData::Item item = SaveData::freshItem();
    for (int i = 0; i < c.treasures; ++i)
      item.releasedTreasures.push_back(static_cast<TreasureId>(i % 30));
    // Sets the first flags of each list without gaps; the level depends on which indexes are set
    // and not just on how many.
    for (int i = 0; i < c.upgradesOfEach; ++i) {
      item.lifeUps[static_cast<size_t>(i)] = item.powerUps[static_cast<size_t>(i)] =
          item.goldUps[static_cast<size_t>(i)] = true;
    }
    if (c.goldZeroMissing) item.goldUps[0] = false;
    SaveData s(store_);
    s.save(item);
    EXPECT_EQ(s.getReleasableLevel(), c.level) << c.treasures << " treasures, " << c.upgradesOfEach;
  }
}

TEST_F(SaveDataTest, DamagedProfileIsKeptAndRecoveredFromTheLastGoodCopy) {
  SaveData s(store_);
  s.init();
  s.addRuby(120);
  // Each save keeps the text it replaces: the main text now says 123 and the backup 120, so
  // recovery loses the last change and no more.
  s.addRuby(3);  // the backup now holds the profile with 120 rubies
  store_.setString(SaveData::kKeySaveData, R"({"releasedList":[],"ruby":)");
  store_.commit();
  EXPECT_EQ(SaveData(store_).getRuby(), 120) << "recovered, not silently reset";
  EXPECT_EQ(store_.getString(SaveData::kKeySaveDataDamaged), R"({"releasedList":[],"ruby":)");
  EXPECT_TRUE(SaveData::fromJson(store_.getString(SaveData::kKeySaveData)).has_value())
      << "the repaired text is stored at once";
  int errors = 0;
  // A bool adds as 0 or 1, so the sum is the number of error lines.
  for (const auto& line : engine::logLines()) errors += line.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(SaveDataTest, ProfileMissingMembersWithoutBackupStartsFreshButKeepsTheText) {
  // This is valid JSON, but a missing member counts as damage and not as a default, so the 50
  // rubies are not carried over. Numbers out of range, by contrast, are clamped and the rest of
  // the profile stays.
  const std::string partial = R"({"ruby":50})";
  store_.setString(SaveData::kKeySaveData, partial);
  store_.commit();
  SaveData(store_).init();
  EXPECT_EQ(SaveData(store_).getRuby(), 0);
  EXPECT_EQ(store_.getString(SaveData::kKeySaveDataDamaged), partial);
  EXPECT_EQ(store_.getString(SaveData::kKeySaveData), kFreshProfile);
}

TEST_F(SaveDataTest, ReaderRejectsWrongKindsAndAcceptsItsOwnText) {
  std::string error;
  EXPECT_TRUE(SaveData::fromJson(kFreshProfile, &error).has_value()) << error;
  const std::string fresh = kFreshProfile;
  const size_t ruby = fresh.find("\"ruby\":0");
  // The 8 is the length of "ruby":0 with its quotes. The new value is a string holding a digit,
  // which the reader must not convert.
  const std::string wrong = fresh.substr(0, ruby) + "\"ruby\":\"0\"" + fresh.substr(ruby + 8);
  EXPECT_FALSE(SaveData::fromJson(wrong, &error).has_value());
  EXPECT_NE(error.find("ruby"), std::string::npos);
  const size_t first = fresh.find("[false,");
  // Drops the 7 characters of "[false," and puts the bracket back, which leaves the first boost
  // list with nine flags. A list of the wrong length is refused, not filled up.
  const std::string shortArray = fresh.substr(0, first) + "[" + fresh.substr(first + 7);
  EXPECT_FALSE(SaveData::fromJson(shortArray).has_value());
}

}  // namespace
