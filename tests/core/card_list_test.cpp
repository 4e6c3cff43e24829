/*
 * Checks the card list: lookup by id, the checks made while it is built, and the random offers.
 * Small hand-made lists show single rules, and everyId supplies a full list for counts and shares.
 * drawOffers is tested for leaving out the special cards, drawOffersByRarity for following the
 * rank shares of a stage. The draws take their generator from the fixture's context.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/card_list.h"
#include "core/catalog_error.h"
#include "engine/log.h"
#include "support/game_fixture.h"

namespace {

using Rank = CardData::Rank;

// The rest keeps the CardData defaults, above all hasAdvance false, so a list of such records
// needs no upgrade targets.
CardData record(CardId id, Rank rank = Rank::Rank1) {
  CardData c;
  c.cardId = id;
  c.rank = rank;
  return c;
}

/// A record for every id, ranks by the name's last digit (1 to 4), Rank1 for the others.
CardList everyId() {
  std::vector<CardData> records;
  for (int v = 0; v < kCardIdCount; ++v) {
    const std::string_view name = cardIdName(static_cast<CardId>(v));
    const char last = name.back();
    // The digit turns into the enum value: '2' - '1' = 1 is Rank2. Bosses are ranked the same way,
    // so PigBoss2 is Rank2 here whatever its shipped record says.
    const Rank rank = last >= '1' && last <= '4' ? static_cast<Rank>(last - '1') : Rank::Rank1;
    records.push_back(record(static_cast<CardId>(v), rank));
  }
  return CardList(std::move(records));
}

class CardListTest : public testing_support::GameFixture {};

TEST_F(CardListTest, LooksUpARecordByItsId) {
  CardList list({record(CardId::Dog2), record(CardId::Pheasant3)});
  // The result points into the list itself, so it is valid only as long as the list lives.
  EXPECT_EQ(list.getCardData(CardId::Dog2), &list.cardList[0]);
  EXPECT_EQ(list.getCardData(CardId::Pheasant3), &list.cardList[1]);
}

TEST_F(CardListTest, ACatalogBuiltInCodeIsCheckedLikeAFile) {
  CardData upgrading = record(CardId::Dog1);
  upgrading.hasAdvance = true;
  upgrading.advanceId = CardId::Dog2;
  struct Case {
    const char* what;
    std::vector<CardData> records;
    std::string field;
  };
  const Case cases[] = {
      {"two records of one id", {record(CardId::Dog2), record(CardId::Dog2)}, "cardId"},
      {"an upgrade into a card it lacks", {upgrading}, "advanceId"},
  };
  for (const Case& c : cases) {
    // Building the list is the tested step, and field() tells which check threw. An exception of
    // another type is not caught here and fails the test.
    try {
      CardList list(c.records);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
    }
  }
  // The same upgrading card is accepted once its target Dog2 is in the list.
  EXPECT_NO_THROW(CardList({upgrading, record(CardId::Dog2)}));
}

TEST_F(CardListTest, MissingRecordLogsItsNameOrNumber) {
  CardList list({record(CardId::Dog2)});
  EXPECT_EQ(list.getCardData(CardId::Player), nullptr);
  EXPECT_TRUE(engine::logContains("catalog: no card Player"));
  // 200 is not a card id, so the log gives the number in place of a name.
  EXPECT_EQ(list.getCardData(static_cast<CardId>(200)), nullptr);
  EXPECT_TRUE(engine::logContains("catalog: no card 200"));
}

TEST_F(CardListTest, ShopOffersNeverContainTheSpecialCards) {
  const CardList list = everyId();
  const std::set<CardId> special(CardList::specialCards().begin(), CardList::specialCards().end());
  std::set<CardId> seen;
  for (int i = 0; i < 300; ++i) {
    const auto offer = list.drawOffers(3, context().random);
    ASSERT_EQ(offer.size(), 3u);
    std::set<const CardData*> distinct(offer.begin(), offer.end());
    EXPECT_EQ(distinct.size(), 3u) << "one offer repeats a record";
    for (const CardData* c : offer) {
      EXPECT_FALSE(special.count(c->cardId)) << cardIdName(c->cardId);
      seen.insert(c->cardId);
    }
  }
  // Special cards are single cards, not families: Dog2 and Heal2 are offered although Dog1 and
  // Heal1 are not. With 900 picks it is very unlikely that one of them is missed.
  EXPECT_TRUE(seen.count(CardId::Dog2));
  EXPECT_TRUE(seen.count(CardId::Heal2));
  EXPECT_EQ(special.size(), 19u);
}

TEST_F(CardListTest, AskingMoreThanOfferableReturnsAllOfThem) {
  // 40 offerable records plus the hero, which is never offered.
  std::vector<CardData> records = {record(CardId::Player)};
  // Ids 42 to 82 make 41 records, and leaving out Heal1 makes 40. If ids are inserted, these
  // limits must move along, or a special card could slip in and lower the count.
  for (int v = 42; v < 83; ++v) {
    if (v != static_cast<int>(CardId::Heal1)) records.push_back(record(static_cast<CardId>(v)));
  }
  const CardList list(std::move(records));
  const auto offer = list.drawOffers(50, context().random);
  EXPECT_EQ(offer.size(), 40u);
  EXPECT_EQ(std::set<const CardData*>(offer.begin(), offer.end()).size(), 40u);
}

TEST_F(CardListTest, RemovesOnlyTheFirstCopyOfASpecialRecord) {
  const CardList list({record(CardId::Player), record(CardId::Dog2)});
  // The pool is Player, Dog2, Player. One Player is taken out and Dog2, Player remain, so a pool
  // with copies of a special card is not fully cleared.
  std::vector<const CardData*> pool = {&list.cardList[0], &list.cardList[1], &list.cardList[0]};
  list.removeSpecialCards(pool);
  ASSERT_EQ(pool.size(), 2u);
  EXPECT_EQ(pool[0], &list.cardList[1]);
  EXPECT_EQ(pool[1], &list.cardList[0]);
}

TEST_F(CardListTest, ByRankKeepsOnlyOfferableRecordsOfThatRank) {
  const CardList list = everyId();
  for (Rank rank : {Rank::Rank1, Rank::Rank2, Rank::Rank3, Rank::Rank4}) {
    for (const CardData* c : list.offersOfRank(rank, context().random)) {
      EXPECT_EQ(c->rank, rank);
      EXPECT_NE(c->cardId, CardId::Dog1);
      EXPECT_NE(c->cardId, CardId::Heal1);
    }
  }
  // 23 families of four plus the two pairs; Dog1, Monkey1, Pheasant1 and Heal1 are never offered.
  EXPECT_EQ(list.offersOfRank(Rank::Rank2, context().random).size(), 25u);
  // The 25 groups have one Rank1 card each, and the four that are never offered leave 21. Ids
  // without a digit are Rank1 in everyId too, so one of them becoming offerable would raise this
  // count.
  EXPECT_EQ(list.offersOfRank(Rank::Rank1, context().random).size(), 21u);
}

TEST_F(CardListTest, RewardDrawFollowsTheStageAndNeverRepeats) {
  const CardList list = everyId();
  struct Band {
    int stage;
    double rank1, rank2, rank3;
  };
  for (const Band& b :
       {Band{10, 0.80, 0.15, 0.05}, Band{11, 0.10, 0.70, 0.20}, Band{21, 0.03, 0.57, 0.40}}) {
    int counts[4] = {};
    const int rounds = 500;
    for (int i = 0; i < rounds; ++i) {
      const auto offer = list.drawOffersByRarity(3, b.stage, context().random);
      ASSERT_EQ(offer.size(), 3u);
      EXPECT_EQ(std::set<const CardData*>(offer.begin(), offer.end()).size(), 3u);
      for (const CardData* c : offer) ++counts[static_cast<int>(c->rank)];
    }
    // Each stage yields 500 * 3 = 1500 cards. A share of 0.80 then varies by about 0.01, so the
    // margin of 0.04 leaves room for chance.
    const double total = rounds * 3.0;
    EXPECT_EQ(counts[3], 0) << "stage " << b.stage;
    EXPECT_NEAR(counts[0] / total, b.rank1, 0.04) << "stage " << b.stage;
    EXPECT_NEAR(counts[1] / total, b.rank2, 0.04) << "stage " << b.stage;
    EXPECT_NEAR(counts[2] / total, b.rank3, 0.04) << "stage " << b.stage;
  }
}

TEST_F(CardListTest, RewardDrawFailsWhenADrawnRankRunsOut) {
  // Only one Rank1 card: a second Rank1 draw of the same call has nothing left.
  const CardList list({record(CardId::Player), record(CardId::Dog2)});
  context().random.seed(1);
  // There is no Rank2 or Rank3 record, so drawing one of those ranks finds nothing either. The
  // first throw ends the loop, and the 50 rounds are just an upper limit.
  EXPECT_THROW(
      {
        for (int i = 0; i < 50; ++i) list.drawOffersByRarity(2, 1, context().random);
      },
      std::out_of_range);
  EXPECT_TRUE(engine::logContains("a random pick from an empty list"));
}

}  // namespace
