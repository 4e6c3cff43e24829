/*
 * Scores cards and treasures by fixed formulas over their records, keeping no state. cardWorth
 * splits units from magic, divides by cost and scales by rank; weakestCard compares those scores
 * across a deck.
 */
#include "autoplay/card_worth.h"

namespace autoplay {

namespace {

using Type = CardData::CardType;

double rankBonus(CardData::Rank rank) { return 1.0 + 0.15 * static_cast<int>(rank); }

}  // namespace

double cardWorth(const CardData& card) {
  const double cost = std::max(1, card.cost);
  if (card.cardType == Type::Tool) return 0;
  if (card.cardType != Type::Magic) {
    const double count = std::max(1, card.unitNum);
    // The divisor is floored at 0.2, so a power of 10 at speed 0.1 counts as 50, not 100.
    const double damage = card.power * count / std::max(0.2f, card.attackSpeed);
    const double body = card.hpMax * count;
    double worth = (damage * 4 + body * 0.35) / cost;
    // Shots and flyers reach flying enemies, which fighters cannot hit.
    if (card.cardType != Type::Fighter) worth *= 1.15;
    return worth * rankBonus(card.rank);
  }
  double effect = card.power * 1.6 + card.poison * 3 + card.sleep * 2.5 + card.heal * 0.8 +
                  card.barrier * 1.5 + card.addPower * 3 + card.addAttackSpeed * 10 +
                  card.concentration * 0.15;
  // A range of 1 leaves the effect as it is; a range of 2 gives 1.4 times.
  effect *= 0.6 + 0.4 * card.magicRange;
  if (card.hpCost > 0) effect *= 0.5;
  return effect / cost * rankBonus(card.rank);
}

double treasureWorth(const TreasureStruct& treasure) {
  return 10.0 * (1 + static_cast<int>(treasure.rank));
}

int weakestCard(const std::vector<const CardData*>& deck) {
  int weakest = -1;
  double least = 0;
  for (size_t i = 0; i < deck.size(); ++i) {
    if (!deck[i]) continue;
    const double worth = cardWorth(*deck[i]);
    // Ties keep the lower index; null entries are skipped but still counted in it.
    if (weakest < 0 || worth < least) {
      weakest = static_cast<int>(i);
      least = worth;
    }
  }
  return weakest;
}

}  // namespace autoplay
