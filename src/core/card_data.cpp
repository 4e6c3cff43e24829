#include "core/card_data.h"

#include "engine/random.h"

namespace {

int value(CardId id) { return static_cast<int>(id); }

/// True when `id` is one of the four members of the family starting at `first`.
bool inFamily(CardId id, CardId first) {
  return value(id) >= value(first) && value(id) < value(first) + 4;
}

}  // namespace


CardData::Rank CardData::getRandomRank(int stageNum) {
  return getRandomRank(stageNum, engine::rng::range(0, 100));
}

CardData::Rank CardData::getRandomRank(int stageNum, int x) {
  const size_t row = stageNum <= 10 ? 0 : stageNum <= 20 ? 1 : 2;
  const auto& percent = rankRandomPercent[row];
  if (x < percent[0]) return Rank::Rank1;
  if (x < percent[1]) return Rank::Rank2;
  if (x < percent[2]) return Rank::Rank3;
  return Rank::Rank4;
}

bool CardData::isDog(CardId cardId) { return inFamily(cardId, CardId::DOG1); }
bool CardData::isMonkey(CardId cardId) { return inFamily(cardId, CardId::MONKEY1); }
bool CardData::isPheasant(CardId cardId) { return inFamily(cardId, CardId::PHEASANT1); }

bool CardData::isPig(CardId cardId) {
  return inFamily(cardId, CardId::PIG1) || cardId == CardId::PIG_BOSS2;
}

bool CardData::isTurtle(CardId cardId) {
  return inFamily(cardId, CardId::TURTLE1) || cardId == CardId::TURTLE_BOSS3;
}

bool CardData::isTapir(CardId cardId) {
  return inFamily(cardId, CardId::TAPIR1) || cardId == CardId::TAPIR_BOSS3;
}

bool CardData::isOctopus(CardId cardId) {
  return inFamily(cardId, CardId::OCTOPUS1) || cardId == CardId::OCTOPUS_BOSS1;
}

bool CardData::isHornet(CardId cardId) {
  return inFamily(cardId, CardId::HORNET1) || cardId == CardId::HORNET_BOSS2;
}

bool CardData::isCAT(CardId cardId) { return inFamily(cardId, CardId::CAT1); }

bool CardData::isBox(CardId cardId) {
  return cardId == CardId::BOX || cardId == CardId::BOX2 || cardId == CardId::BOX3;
}

bool CardData::isBoss(CardId cardId) {
  return (value(cardId) >= value(CardId::PHEASANT_BOSS1) &&
          value(cardId) <= value(CardId::WOODPECKER_BOSS3)) ||
         cardId == CardId::SHEEP;
}

bool CardData::isRangeMagic(CardId cardId) {
  return inFamily(cardId, CardId::HAMMER1) || inFamily(cardId, CardId::POISON1) ||
         inFamily(cardId, CardId::SLEEP1) || inFamily(cardId, CardId::BARRIER1) ||
         cardId == CardId::DEMONIZE1 || cardId == CardId::DEMONIZE2 || cardId == CardId::IMPULSE1 ||
         cardId == CardId::IMPULSE2;
}
