/*
 * Answers about cards that come from fixed rules and not from the records' data: reward rarity by
 * stage, a spell's field picture from its sprite name, which magic shows its area, and which ids
 * are withheld from offers. Family tests compare numeric ids, so the four members of a family must
 * stay consecutive in CardId.
 */
#include "core/card_data.h"

#include "engine/random.h"

namespace {

int value(CardId id) { return static_cast<int>(id); }

/// True when `id` is one of the four members of the family starting at `first`.
bool inFamily(CardId id, CardId first) {
  return value(id) >= value(first) && value(id) < value(first) + 4;
}

}  // namespace

CardData::Rank CardData::getRandomRank(int stageNum, engine::Random& random) {
  return getRandomRank(stageNum, random.range(0, 100));
}

CardData::Rank CardData::getRandomRank(int stageNum, int x) {
  // Each row is cumulative: at stage 15 (row 1: 10, 80, 100) a draw of 9 gives Rank1, 10 gives
  // Rank2 and 80 gives Rank3.
  const size_t row = stageNum <= 10 ? 0 : stageNum <= 20 ? 1 : 2;
  const auto& percent = kRankRandomPercent[row];
  if (x < percent[0]) return Rank::Rank1;
  if (x < percent[1]) return Rank::Rank2;
  if (x < percent[2]) return Rank::Rank3;
  // Needs a draw of 100 or more, since every row ends at 100.
  return Rank::Rank4;
}

std::string CardData::spellPicture() const {
  static const std::string kCardPrefix = "card.";
  std::string family =
      sprite.rfind(kCardPrefix, 0) == 0 ? sprite.substr(kCardPrefix.size()) : sprite;
  while (!family.empty() && family.back() >= '0' && family.back() <= '9') family.pop_back();
  return "spell." + family;
}

bool CardData::isRangeMagic(CardId cardId) {
  return inFamily(cardId, CardId::Hammer1) || inFamily(cardId, CardId::Poison1) ||
         inFamily(cardId, CardId::Sleep1) || inFamily(cardId, CardId::Barrier1) ||
         cardId == CardId::Demonize1 || cardId == CardId::Demonize2 || cardId == CardId::Impulse1 ||
         cardId == CardId::Impulse2;
}

const std::vector<CardId>& CardData::specialCards() {
  static const std::vector<CardId> kIds = {
      CardId::Player,       CardId::Dog1,        CardId::Monkey1,     CardId::Pheasant1,
      CardId::Box,          CardId::Box2,        CardId::Box3,        CardId::PheasantBoss1,
      CardId::OctopusBoss1, CardId::TurtleBoss3, CardId::HornetBoss2, CardId::MonkeyBoss2,
      CardId::PigBoss2,     CardId::TapirBoss3,  CardId::DogBoss1,    CardId::WoodpeckerBoss3,
      CardId::Sheep,        CardId::Origin,      CardId::Heal1,
  };
  return kIds;
}
