#include "autoplay/greedy_policy.h"

#include <algorithm>
#include <cmath>

#include "autoplay/card_worth.h"
#include "core/game_context.h"
#include "rules/prices.h"
#include "screens/result_panel.h"
#include "screens/shop_panel_manager.h"

namespace autoplay {

namespace {

using engine::Vec2;
using Type = CardData::CardType;

/// Below this share of maximum HP the bot buys the shop's heal.
constexpr double kHealBelow = 0.6;
/// Decks this small take any reward; larger ones only cards better than their average.
constexpr size_t kSmallDeck = 10;
constexpr size_t kLargeDeck = 16;
/// A card counts as near another point within this distance (world units).
constexpr float kAreaSlack = 0.2f;
/// A fighter stands this far behind the enemy it goes for (enemies walk down, so higher up).
constexpr float kBehind = 1.1f;
/// An enemy this close to the hero must be answered before anything else.
constexpr float kPressingDistance = 4.5f;
/// A card waits for one in hand worth this many times more.
constexpr double kSaveFor = 1.6;
/// Shooters stay this far in front of the hero.
constexpr float kShooterLine = 1.6f;

template <class T>
bool has(const std::vector<play::Action>& actions, const T& action) {
  return std::find(actions.begin(), actions.end(), play::Action(action)) != actions.end();
}

Vec2 clampToField(Vec2 p) {
  return {std::clamp(p.x, -kFieldHalfWidth, kFieldHalfWidth),
          std::clamp(p.y, kFieldBottom, kFieldTop)};
}

/// The unit of `units` whose circle of `radius` holds the most of them (bosses count double),
/// and that count.
std::pair<const SeenUnit*, double> densest(const std::vector<SeenUnit>& units, float radius) {
  const SeenUnit* best = nullptr;
  double bestCount = 0;
  for (const auto& centre : units) {
    double count = 0;
    for (const auto& u : units)
      if ((u.at - centre.at).length() <= radius + kAreaSlack)
        count += u.summoner ? 3 : u.boss ? 2 : 1;
    if (count > bestCount) {
      best = &centre;
      bestCount = count;
    }
  }
  return {best, bestCount};
}

double averageWorth(const GameContext& context) {
  double sum = 0;
  int n = 0;
  for (CardId id : context.run.deck()) {
    if (const CardData* c = context.cards().getCardData(id)) {
      sum += cardWorth(*c);
      ++n;
    }
  }
  return n ? sum / n : 0;
}

std::string nameOf(const CardData& card) { return std::string(cardIdName(card.cardId)); }
std::string nameOf(const TreasureStruct& treasure) {
  return std::string(treasureIdName(treasure.id));
}

}  // namespace

HumanLimits HumanLimits::newcomer() {
  HumanLimits limits;
  // A second from seeing the field to a card dropped: a glance at the hand, a choice and a
  // drag, not a reflex.
  limits.reactionFrames = 60;
  // A fingertip covers about half a unit on a phone held in the hand, and a drag in a hurry
  // lands off by about that much.
  limits.aimError = 1.0f;
  // A first-time player spends energy as soon as a card lights up.
  limits.spendsAtOnce = true;
  // ... and buys what looks good today: no upgrades for later fights, no thinning.
  limits.shopLookahead = false;
  // In the first runs the cards are pictures and names: a reward is taken by its look.
  limits.knowsCards = false;
  return limits;
}

void GreedyPolicy::sawOffer(const std::string& name) {
  if (offers_.offered) offers_.offered(name);
}

void GreedyPolicy::took(const std::string& name) {
  if (offers_.taken) offers_.taken(name);
}

void GreedyPolicy::onFrame(const View& view, Controls& layer) {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  wait_ = limits_.reactionFrames;
  std::vector<play::Action> actions;
  for (auto& a : layer.available())
    if (playsTheRun(a, mode_)) actions.push_back(std::move(a));
  if (actions.empty()) return;
  for (const auto& a : actions) {
    if (std::holds_alternative<play::AdvanceTalk>(a) ||
        std::holds_alternative<play::CloseAdvert>(a)) {
      layer.issue(a);
      return;
    }
  }
  if (has(actions, play::Press{"Card/Ok"})) {
    layer.issue(play::Press{"Card/Ok"});
    return;
  }
  if (has(actions, play::AnswerTalk{0})) {
    layer.issue(play::AnswerTalk{0});
    return;
  }
  if (has(actions, play::ChooseMode{mode_})) {
    layer.issue(play::ChooseMode{mode_});
    return;
  }
  if (has(actions, play::OpenModes{})) {
    layer.issue(play::OpenModes{});
    return;
  }
  if (reward(view, layer, actions)) return;
  if (shop(view, layer, actions)) return;
  battle(view, layer, actions);
}

bool GreedyPolicy::reward(const View& view, Controls& layer,
                          const std::vector<play::Action>& actions) {
  const bool open = has(actions, play::SkipReward{}) ||
                    std::any_of(actions.begin(), actions.end(), [](const play::Action& a) {
                      return std::holds_alternative<play::TakeReward>(a);
                    });
  if (!open) return false;
  const auto* panel = view.engine.firstListed<ResultPanel>();
  int bestIndex = -1;
  double bestWorth = 0;
  std::string bestName;
  if (panel && !panel->treasureOffers.empty()) {
    for (size_t i = 0; i < panel->treasureOffers.size(); ++i) {
      const TreasureStruct* t = panel->treasureOffers[i];
      if (!t) continue;
      sawOffer(nameOf(*t));
      const double worth = treasureWorth(*t);
      if (has(actions, play::TakeReward{static_cast<int>(i)}) && worth > bestWorth) {
        bestIndex = static_cast<int>(i);
        bestWorth = worth;
        bestName = nameOf(*t);
      }
    }
  } else if (panel) {
    const double average = averageWorth(view.context);
    const size_t deckSize = view.context.run.deck().size();
    for (size_t i = 0; i < panel->cardOffers.size(); ++i) {
      const CardData* c = panel->cardOffers[i];
      if (!c) continue;
      sawOffer(nameOf(*c));
      // Not knowing the cards, the first tile looks as good as any.
      const double worth =
          limits_.knowsCards ? cardWorth(*c) : double(panel->cardOffers.size() - i);
      const bool wanted = deckSize < kSmallDeck ||
                          (deckSize < kLargeDeck && (!limits_.knowsCards || worth > average));
      if (wanted && has(actions, play::TakeReward{static_cast<int>(i)}) && worth > bestWorth) {
        bestIndex = static_cast<int>(i);
        bestWorth = worth;
        bestName = nameOf(*c);
      }
    }
  }
  if (bestIndex >= 0 && layer.issue(play::TakeReward{bestIndex})) {
    took(bestName);
    return true;
  }
  if (has(actions, play::SkipReward{})) return layer.issue(play::SkipReward{});
  // Only some tiles are takeable and none is wanted: take the first rather than stall.
  for (const auto& a : actions)
    if (std::holds_alternative<play::TakeReward>(a)) return layer.issue(a);
  return false;
}

bool GreedyPolicy::shop(const View& view, Controls& layer,
                        const std::vector<play::Action>& actions) {
  if (!has(actions, play::LeaveShop{})) return false;
  const auto* shop = view.engine.firstListed<ShopPanelManager>();
  const RunState& run = view.context.run;
  const engine::ObjectId shopId = shop ? shop->gameObject().id() : engine::ObjectId{};
  if (shopId != shopSeen_) {
    shopSeen_ = shopId;
    deletedThisShop_ = false;
    if (shop) {
      for (const CardData* c : shop->cardOffers)
        if (c) sawOffer(nameOf(*c));
      for (const TreasureStruct* t : shop->treasureStructs)
        if (t) sawOffer(nameOf(*t));
    }
  }
  // Heal when low.
  if (run.hp() < run.maxHp() * kHealBelow && has(actions, play::BuyOffer{6}))
    return layer.issue(play::BuyOffer{6});
  if (shop) {
    // A treasure is worth more than any card.
    int best = -1;
    double bestWorth = 0;
    for (size_t i = 0; i < shop->treasureStructs.size() && i < 3; ++i) {
      const TreasureStruct* t = shop->treasureStructs[i];
      const int index = 3 + static_cast<int>(i);
      if (t && has(actions, play::BuyOffer{index}) && treasureWorth(*t) > bestWorth) {
        best = index;
        bestWorth = treasureWorth(*t);
      }
    }
    if (best >= 0) {
      const std::string name = nameOf(*shop->treasureStructs[static_cast<size_t>(best - 3)]);
      if (layer.issue(play::BuyOffer{best})) {
        took(name);
        return true;
      }
    }
  }
  // Upgrade the card that gains most.
  int upgradeIndex = -1;
  double upgradeGain = 0;
  std::vector<const CardData*> deck;
  for (CardId id : run.deck()) deck.push_back(view.context.cards().getCardData(id));
  for (size_t i = 0; i < deck.size(); ++i) {
    const CardData* c = deck[i];
    if (!c || !c->hasAdvance || !has(actions, play::UpgradeCard{static_cast<int>(i)})) continue;
    const CardData* next = view.context.cards().getCardData(c->advanceId);
    if (!next) continue;
    const double gain = cardWorth(*next) - cardWorth(*c);
    if (gain > upgradeGain) {
      upgradeIndex = static_cast<int>(i);
      upgradeGain = gain;
    }
  }
  if (upgradeIndex >= 0 && limits_.shopLookahead)
    return layer.issue(play::UpgradeCard{upgradeIndex});
  if (shop) {
    const double average = averageWorth(view.context);
    int best = -1;
    double bestWorth = average;
    for (size_t i = 0; i < shop->cardOffers.size() && i < 3; ++i) {
      const CardData* c = shop->cardOffers[i];
      if (c && deck.size() < kLargeDeck && has(actions, play::BuyOffer{static_cast<int>(i)}) &&
          (!limits_.knowsCards || cardWorth(*c) > bestWorth)) {
        best = static_cast<int>(i);
        bestWorth = cardWorth(*c);
        if (!limits_.knowsCards) break;
      }
    }
    if (best >= 0) {
      const std::string name = nameOf(*shop->cardOffers[static_cast<size_t>(best)]);
      if (layer.issue(play::BuyOffer{best})) {
        took(name);
        return true;
      }
    }
  }
  // Thin the deck once per visit: the weakest card, when it is well below the average.
  if (limits_.shopLookahead && !deletedThisShop_ && deck.size() > kSmallDeck) {
    const int weakest = weakestCard(deck);
    if (weakest >= 0 && has(actions, play::DeleteCard{weakest}) &&
        cardWorth(*deck[static_cast<size_t>(weakest)]) < 0.7 * averageWorth(view.context)) {
      deletedThisShop_ = true;
      return layer.issue(play::DeleteCard{weakest});
    }
  }
  return layer.issue(play::LeaveShop{});
}

GreedyPolicy::Play GreedyPolicy::judge(const BattleSight& sight, const CardData& card) const {
  Play play;
  const SeenUnit* threat = sight.nearestThreat();
  const double worth = cardWorth(card);
  const double hpShare = double(sight.heroHp) / sight.heroMaxHp;
  if (card.cardType == Type::Magic) {
    if (card.hpCost > 0 && hpShare < 0.6) return play;
    if (card.concentration > 0) {
      // Faster energy pays back over the battle: early, while nothing presses.
      if (!threat || (threat->at - sight.hero).length() > 4) play = {worth * 1.5, sight.hero};
      return play;
    }
    if (card.energyGain > 0) {
      play = {threat ? worth : 0, sight.hero + Vec2{0, 1}};
      return play;
    }
    if (card.isAid) {
      if (sight.enemies.empty() || sight.friends.empty()) return play;
      auto [centre, count] = densest(sight.friends, card.magicRange);
      if (!centre) return play;
      if (card.heal > 0) {
        int missing = 0;
        for (const auto& f : sight.friends)
          if ((f.at - centre->at).length() <= card.magicRange) missing += f.maxHp - f.hp;
        if (missing < card.heal) return play;
      }
      play = {worth * count * 0.8, centre->at};
      return play;
    }
    if (card.addPower > 0 || card.addAttackSpeed > 0) {
      if (sight.enemies.empty() || sight.friends.size() < 2) return play;
      auto [centre, count] = densest(sight.friends, card.magicRange);
      if (centre) play = {worth * count * 0.6, centre->at};
      return play;
    }
    auto [centre, count] = densest(sight.enemies, card.magicRange);
    if (!centre) return play;
    if (card.isEnemyAndFriend) {
      // A fire that burns our side too: every friend under it counts against the cast, the
      // hero twice.
      for (const auto& f : sight.friends)
        if ((f.at - centre->at).length() <= card.magicRange + kAreaSlack) count -= 1;
      if ((sight.hero - centre->at).length() <= card.magicRange + kAreaSlack) count -= 2;
      if (count <= 0) return play;
    }
    play = {worth * count, centre->at};
    return play;
  }
  // Units.
  const bool pressed = threat && (threat->at - sight.hero).length() < kPressingDistance;
  if (sight.box && !pressed && card.cardType != Type::Shooter) {
    // Nothing presses: fighters and flyers go to the treasure box until two stand by it.
    int near = 0;
    for (const auto& f : sight.friends)
      if ((f.at - sight.box->at).length() < kNearBoxDistance) ++near;
    if (near < 2) return {worth * (threat ? 0.6 : 1.0), sight.box->at + Vec2{0, 0.8f}};
  }
  if (!threat) return play;
  // On a boss stage the summoners go first: each brings a new enemy every few seconds.
  if (const SeenUnit* summoner = sight.summonerTarget();
      summoner && !pressed && card.cardType != Type::Shooter) {
    const Vec2 at = summoner->at - Vec2{0, kBehind * 0.5f};
    return {worth * 1.2, clampToField(at)};
  }
  double value = worth;
  const bool flyersOnly = std::all_of(sight.enemies.begin(), sight.enemies.end(),
                                      [](const SeenUnit& e) { return e.flying; });
  if (card.cardType == Type::Fighter && flyersOnly) value *= 0.2;
  if (card.cardType == Type::Shooter) {
    play = {value * (sight.anyFlyingEnemy() ? 1.4 : 1.0),
            clampToField({threat->at.x, sight.hero.y + kShooterLine})};
    return play;
  }
  // Fighters and flyers go in behind the enemy for back attacks when there is room, else meet
  // it in front.
  Vec2 at = threat->at + Vec2{0, kBehind};
  if (at.y > kFieldTop) at = threat->at - Vec2{0, kBehind};
  // A threat close to the hero is worth more to answer.
  const double closeness = 1.0 + std::max(0.0, 5.0 - (threat->at - sight.hero).length()) * 0.1;
  play = {value * closeness, clampToField(at)};
  return play;
}

bool GreedyPolicy::battle(const View& view, Controls& layer,
                          const std::vector<play::Action>& actions) {
  const BattleSight sight = lookAtBattle(view.engine);
  if (!sight.inBattle) return false;
  int bestSlot = -1;
  Play best;
  for (const auto& a : actions) {
    const auto* card = std::get_if<play::PlayCard>(&a);
    if (!card) continue;
    for (const auto& h : sight.hand) {
      if (h.slot != card->slot) continue;
      const Play p = judge(sight, *h.card);
      // In a hurry, the first card that has a use goes, not the best one.
      const bool first = limits_.spendsAtOnce && bestSlot < 0 && p.value > 0;
      if (first || (!limits_.spendsAtOnce && p.value > best.value)) {
        best = p;
        bestSlot = h.slot;
      }
    }
  }
  if (bestSlot < 0) return false;
  // Save up for a much better card in hand while nothing presses.
  const SeenUnit* threat = sight.nearestThreat();
  const bool pressed = threat && (threat->at - sight.hero).length() < kPressingDistance;
  if (!pressed && !limits_.spendsAtOnce) {
    for (const auto& h : sight.hand) {
      if (h.card->cost <= sight.energy) continue;
      if (judge(sight, *h.card).value > best.value * kSaveFor) return false;
    }
  }
  if (limits_.aimError > 0) {
    std::normal_distribution<float> miss(0, limits_.aimError);
    best.at = clampToField(best.at + Vec2{miss(rng_), miss(rng_)});
  }
  if (layer.issue(play::PlayCard{bestSlot, best.at.x, best.at.y})) return true;
  // The point was refused (outside the play area): the layer's own suggestion then.
  for (const auto& a : actions) {
    const auto* card = std::get_if<play::PlayCard>(&a);
    if (card && card->slot == bestSlot) return layer.issue(a);
  }
  return false;
}

}  // namespace autoplay
