/*
 * Checks what a treasure does when picked up and how the catalog draws treasures that a run does
 * not own yet. Most tests build a catalog with ten treasures of each rank, list the owned ids in
 * the shared vector owned, and pass it to a draw with the fixture's random generator. The
 * remaining ones cover ids the catalog lacks, records it refuses and the choice of language.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/catalog_error.h"
#include "core/run_state.h"
#include "core/treasure.h"
#include "engine/log.h"
#include "support/game_fixture.h"

namespace {

using Rank = TreasureStruct::Rank;

TreasureStruct record(TreasureId id, Rank rank) {
  TreasureStruct t;
  t.id = id;
  t.rank = rank;
  // The effects come from the shipped catalog because a record without any is refused by the
  // Treasure constructor. The id must exist there, as the result is used without a check.
  t.effects = testing_support::shippedCatalogs().treasures.findTreasure(id)->effects;
  return t;
}

/// Ten treasures of each rank: ids 0-9 Rank1, 10-19 Rank2, 20-29 Rank3.
Treasure tenOfEach() {
  std::vector<TreasureStruct> records;
  for (int v = 0; v < kTreasureIdCount; ++v) {
    // v / 10 gives 0, 1 and 2 for the thirty ids, so the ranks must be numbered from 0 in that
    // order.
    records.push_back(record(static_cast<TreasureId>(v), static_cast<Rank>(v / 10)));
  }
  return Treasure(std::move(records));
}

/// The run's owned list the draws leave out.
std::vector<TreasureId> owned;

// Adds the ids from "from" up to but not including "to" to what is already owned, so own(0, 5)
// followed by own(5, 19) covers 0 to 18.
void own(int from, int to) {
  for (int v = from; v < to; ++v) owned.push_back(static_cast<TreasureId>(v));
}

// A set drops repeats, so comparing its size with the list's shows whether a draw gave the same
// treasure twice.
std::set<TreasureId> ids(const std::vector<const TreasureStruct*>& list) {
  std::set<TreasureId> out;
  for (const TreasureStruct* t : list) out.insert(t->id);
  return out;
}

class TreasureCatalogTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // owned is shared by the whole file, so without this a test would start with the ids left by
    // the one before.
    owned.clear();
  }
};

TEST_F(TreasureCatalogTest, PickupRaisesMaxHpAndHeals) {
  struct Case {
    TreasureId id;
    int hp, hpMax;
  };
  for (const Case& c : {Case{TreasureId::Peach, 65, 95}, Case{TreasureId::YellowGarlic, 55, 85},
                        Case{TreasureId::RiceBall, 50, 80}, Case{TreasureId::Sword, 40, 70}}) {
    RunState run(testing_support::shippedCatalogs().treasures);
    // The run starts at 70 of 70 and drops to 40. Peach then adds 25 to both numbers, giving 65 of
    // 95, while Sword leaves them at 40 of 70.
    run.loseHp(30);
    run.addTreasure(c.id);
    EXPECT_EQ(run.hp(), c.hp) << treasureIdName(c.id);
    EXPECT_EQ(run.maxHp(), c.hpMax) << treasureIdName(c.id);
    EXPECT_EQ(run.treasures(), std::vector<TreasureId>{c.id});
  }
}

TEST_F(TreasureCatalogTest, OwningTwiceRemovesOnlyOneRecordPerEntry) {
  const Treasure catalog = tenOfEach();
  owned = {TreasureId::Cap, TreasureId::Cap};
  // Asks for all 30 and gets 29: the second Cap must not take another treasure with it, and asking
  // drawUnowned for more than is left is no error.
  const auto left = catalog.drawUnowned(30, false, owned, context().random);
  EXPECT_EQ(left.size(), 29u);
  EXPECT_FALSE(ids(left).count(TreasureId::Cap));
}

TEST_F(TreasureCatalogTest, ShopOffersNeitherOwnedNorBossTreasures) {
  const Treasure catalog = tenOfEach();
  own(0, 5);
  // One random offer could pass by luck, so the rules are checked over many.
  for (int i = 0; i < 200; ++i) {
    const auto offer = catalog.drawUnowned(3, true, owned, context().random);
    ASSERT_EQ(offer.size(), 3u);
    EXPECT_EQ(ids(offer).size(), 3u);
    for (const TreasureStruct* t : offer) {
      EXPECT_NE(t->rank, Rank::Rank3);
      EXPECT_GE(static_cast<int>(t->id), 5);
    }
  }
  // With 0 to 18 owned and Rank3 kept out of the shop, a request for three can return one treasure
  // only.
  own(5, 19);
  EXPECT_EQ(catalog.drawUnowned(3, true, owned, context().random).size(), 1u)
      << "only TrigramFurnace (19) is left";
  own(19, 20);
  EXPECT_TRUE(catalog.drawUnowned(3, true, owned, context().random).empty());
}

TEST_F(TreasureCatalogTest, BossRewardShowsWhatIsLeftOfRank3) {
  const Treasure catalog = tenOfEach();
  EXPECT_EQ(catalog.drawUnownedOfRank(Rank::Rank3, 3, owned, context().random).size(), 3u);
  // Owning 20 to 27 leaves 28 and 29, so the offer shrinks to two and is not filled from other
  // ranks.
  own(20, 28);
  const auto offer = catalog.drawUnownedOfRank(Rank::Rank3, 3, owned, context().random);
  EXPECT_EQ(ids(offer),
            (std::set<TreasureId>{TreasureId::PleatedTrousers, TreasureId::PremiumTea}));
  own(28, 30);
  EXPECT_TRUE(catalog.drawUnownedOfRank(Rank::Rank3, 3, owned, context().random).empty());
}

TEST_F(TreasureCatalogTest, BoxDrawIs85To15WhileBothKindsRemain) {
  const Treasure catalog = tenOfEach();
  struct Case {
    int x;
    Rank rank;
  };
  // The vector passes the rolls in directly, which makes both edges testable: 0 to 84 give Rank1,
  // 85 to 99 give Rank2.
  for (const Case& c : {Case{0, Rank::Rank1}, Case{84, Rank::Rank1}, Case{85, Rank::Rank2},
                        Case{99, Rank::Rank2}}) {
    const auto got = catalog.drawUnownedByRarity(std::vector<int>{c.x}, owned, context().random);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->rank, c.rank) << "x " << c.x;
  }
  // This overload makes its own rolls, so a fixed seed keeps the sample the same in every run.
  // Over 2000 draws the share's standard deviation is about 0.008, so a tolerance of 0.03 is
  // nearly four times that.
  context().random.seed(3);
  int lower = 0;
  for (int i = 0; i < 2000; ++i)
    lower += catalog.drawUnownedByRarity(1, owned, context().random)[0]->rank == Rank::Rank1;
  EXPECT_NEAR(lower / 2000.0, 0.85, 0.03);
}

TEST_F(TreasureCatalogTest, BoxDrawFallsBackWhenOneKindIsUsedUp) {
  const Treasure catalog = tenOfEach();
  own(0, 10);  // every Rank1
  // 0, 50 and 84 would normally mean Rank1; with none left they must give Rank2 and not an empty
  // draw.
  for (int x : {0, 50, 84, 99}) {
    EXPECT_EQ(catalog.drawUnownedByRarity(std::vector<int>{x}, owned, context().random)[0]->rank,
              Rank::Rank2);
  }
  // The Rank1 ids have to be released first, or both kinds would be used up.
  owned.clear();
  own(10, 20);  // every Rank2
  for (int x : {0, 85, 99}) {
    EXPECT_EQ(catalog.drawUnownedByRarity(std::vector<int>{x}, owned, context().random)[0]->rank,
              Rank::Rank1);
  }
  // Two takes in one call never give the same treasure.
  const auto two = catalog.drawUnownedByRarity(std::vector<int>{90, 90}, owned, context().random);
  EXPECT_EQ(ids(two).size(), 2u);
}

TEST_F(TreasureCatalogTest, BoxDrawIsEmptyWhenBothKindsAreUsedUp) {
  const Treasure catalog = tenOfEach();
  own(0, 20);
  EXPECT_TRUE(catalog.drawUnownedByRarity(1, owned, context().random).empty());
  // Rank3 ones are still there for the bosses.
  EXPECT_EQ(catalog.unownedOfRank(Rank::Rank3, owned, context().random).size(), 10u);
}

TEST_F(TreasureCatalogTest, AskingMoreThanRemainsFails) {
  const Treasure catalog = tenOfEach();
  own(0, 19);  // one Rank2 left
  // Asking for more than the single one left throws, whereas a draw with nothing left at all
  // returns an empty list, as the test above shows.
  EXPECT_THROW(catalog.drawUnownedByRarity(2, owned, context().random), std::out_of_range);
}

TEST_F(TreasureCatalogTest, MissingRecordLogsAndIsSkipped) {
  const Treasure catalog({record(TreasureId::Cap, Rank::Rank1)});
  EXPECT_EQ(catalog.getTreasureStruct(TreasureId::Peach), nullptr);
  EXPECT_TRUE(engine::logContains("catalog: no treasure Peach"));
  own(26, 27);  // Peach, which the catalog lacks
  // An owned id that is not in the catalog removes nothing, so Cap is still offered.
  EXPECT_EQ(catalog.drawUnowned(3, false, owned, context().random).size(), 1u);
}

TEST_F(TreasureCatalogTest, ACatalogBuiltInCodeHoldsNoTreasureThatDoesNothing) {
  TreasureStruct idle = record(TreasureId::Cap, Rank::Rank1);
  idle.effects = {};
  TreasureStruct wild = record(TreasureId::Cap, Rank::Rank1);
  wild.effects.fighterAttack = 500;
  TreasureStruct slow = record(TreasureId::Cap, Rank::Rank1);
  slow.effects.heroAttackRate = -2;
  struct Case {
    const char* what;
    std::vector<TreasureStruct> records;
    std::string record, field;
  };
  const Case cases[] = {
      {"no effect", {idle}, "record 0 (Cap)", "effects"},
      {"a whole number beyond its range", {wild}, "record 0 (Cap)", "effects.fighterAttack"},
      {"a rate beyond its range", {slow}, "record 0 (Cap)", "effects.heroAttackRate"},
      {"two records of one id",
       {record(TreasureId::Cap, Rank::Rank1), record(TreasureId::Cap, Rank::Rank2)},
       "record 1 (Cap)",
       "id"},
  };
  for (const Case& c : cases) {
    try {
      Treasure catalog(c.records);
      // Reached only if the constructor accepted the records. The failure is noted and the loop
      // goes on, so one bad case does not hide the others.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      EXPECT_EQ(e.record(), c.record) << c.what;
    }
  }
}

TEST_F(TreasureCatalogTest, NameAndDescriptionFollowTheLanguage) {
  TreasureStruct t;
  t.name = "桃";
  t.nameEng = "Peach";
  t.description = "最大HP+25";
  t.descriptionEng = "Max HP +25";
  EXPECT_EQ(t.getName(Language::Japanese), "桃");
  EXPECT_EQ(t.getDescription(Language::Japanese), "最大HP+25");
  EXPECT_EQ(t.getName(Language::English), "Peach");
  EXPECT_EQ(t.getDescription(Language::English), "Max HP +25");
}

}  // namespace
