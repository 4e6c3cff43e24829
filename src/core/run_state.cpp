/*
 * Holds the changing state of one run, which enters through startNew or resume and is copied out
 * by suspension. The methods that change hp, gold and the counters hold the results to the ranges
 * in save_limits. effects_ is a stored sum over the owned treasures, so every change to that list
 * must be followed by refreshEffects.
 */
#include "core/run_state.h"

#include <algorithm>

#include "core/treasure.h"
#include "rules/modes.h"
#include "rules/release.h"

const std::vector<CardId>& RunState::startingDeck() {
  static const std::vector<CardId> kDeck = {
      CardId::Dog1,      CardId::Dog1,      CardId::Monkey1, CardId::Monkey1,
      CardId::Pheasant1, CardId::Pheasant1, CardId::Hammer1,
  };
  return kDeck;
}

// Only the catalogue's address is kept, so the catalogue must outlive the run.
RunState::RunState(const Treasure& treasures) : catalog_(&treasures), deck_(startingDeck()) {}

void RunState::startNew(Mode mode, const SaveData& profile) {
  deck_ = startingDeck();
  treasures_.clear();
  // Drops the previous run's effects; a mode without releases adds no treasure below that would
  // refresh them.
  refreshEffects();
  maxHp_ = hp_ = rules::isHardMode(mode) ? kStartHpHard : kStartHpNormal;
  gold_ = kStartGold;
  lifePurchases_ = upgradePurchases_ = deletePurchases_ = 0;
  stagesSinceShop_ = cleanMinorBattles_ = cleanBossBattles_ = releasePower_ = 0;
  mode_ = mode;
  withoutRelease_ = rules::isWithoutRelease(mode);
  if (!withoutRelease_) {
    // The boosts add to the base values, so those must be set first. raiseMaxHp also heals, which
    // keeps the run at full hp.
    raiseMaxHp(profile.getReleasedCount(StatBoost::Life) * rules::kReleaseMaxHpStep);
    releasePower_ = profile.getReleasedCount(StatBoost::Power);
    gold_ += profile.getReleasedCount(StatBoost::Gold) * rules::kReleaseGoldStep;
    for (TreasureId id : profile.getReleasedTreasures()) addTreasure(id);
    stage_ = 1;
  } else {
    // The no-power modes open with the ruby shop, stage 0.
    stage_ = 0;
  }
  continued_ = false;
  boughtNothing_ = true;
  // Resets the ladder, so beginLadder must be called after startNew, not before.
  ladderLevel_ = 0;
  handicaps_ = {};
}

// Changes no hp. suspension and resume do not carry the level or handicaps, so a resumed ladder
// run needs them set separately, and its saved maximum stands as it is.
void RunState::setLadder(int level, const rules::Handicaps& handicaps) {
  ladderLevel_ = level;
  handicaps_ = handicaps;
}

void RunState::beginLadder(int level, const rules::Handicaps& handicaps) {
  setLadder(level, handicaps);
  // Works on the maximum that startNew set, so it belongs once at a run's start; a second call
  // would feed the adjusted maximum back in.
  maxHp_ = rules::handicappedStartHp(maxHp_, handicaps);
  hp_ = std::min(hp_, maxHp_);
}

void RunState::resume(const SuspensionData& s, bool continued, bool boughtNothing) {
  stage_ = s.stage;
  hp_ = s.hp;
  maxHp_ = s.hpMax;
  gold_ = s.gold;
  lifePurchases_ = s.buyLifeCount;
  upgradePurchases_ = s.buyUpgradeCount;
  deletePurchases_ = s.buyDeleteCount;
  stagesSinceShop_ = s.stagesSinceShop;
  cleanMinorBattles_ = s.noDamageMinorBattles;
  cleanBossBattles_ = s.noDamageBoss;
  releasePower_ = s.addPower;
  mode_ = s.playMode;
  withoutRelease_ = s.isNoRuby;
  deck_ = s.decklist;
  // Assigned directly instead of through addTreasure, because the saved maximum already includes
  // the pickup bonuses and would gain them twice.
  treasures_ = s.ownedTreasures;
  refreshEffects();
  continued_ = continued;
  boughtNothing_ = boughtNothing;
}

SuspensionData RunState::suspension() const {
  SuspensionData s;
  s.haveSuspension = true;
  s.stage = stage_;
  s.hpMax = maxHp_;
  s.hp = hp_;
  s.gold = gold_;
  s.buyLifeCount = lifePurchases_;
  s.buyUpgradeCount = upgradePurchases_;
  s.buyDeleteCount = deletePurchases_;
  s.stagesSinceShop = stagesSinceShop_;
  s.noDamageMinorBattles = cleanMinorBattles_;
  s.noDamageBoss = cleanBossBattles_;
  s.addPower = releasePower_;
  s.playMode = mode_;
  s.isNoRuby = withoutRelease_;
  s.decklist = deck_;
  s.ownedTreasures = treasures_;
  return s;
}

// The deck, the counters and the current hp are left out: a restore keeps the deck and counters as
// they stand and refills hp to the saved maximum.
void RunState::saveContinueSnapshot() {
  snapshotMaxHp_ = maxHp_;
  snapshotGold_ = gold_;
  snapshotTreasures_ = treasures_;
}

void RunState::restoreContinueSnapshot() {
  maxHp_ = snapshotMaxHp_;
  hp_ = maxHp_;
  gold_ = snapshotGold_;
  treasures_ = snapshotTreasures_;
  refreshEffects();
}

void RunState::nextStage() { stage_ = save_limits::kStage.add(stage_, 1); }

void RunState::loseHp(int amount) {
  // Widened before the minus sign, because the negative of the lowest int does not fit in an int.
  hp_ = save_limits::kHp.add(hp_, -static_cast<long long>(amount));
}

void RunState::heal(int amount) { hp_ = std::min(save_limits::kHp.add(hp_, amount), maxHp_); }

void RunState::raiseMaxHp(int amount) {
  maxHp_ = save_limits::kHp.add(maxHp_, amount);
  // Must follow the raise, since heal stops at maxHp_. At 30 of 30, raising by 5 gives 35 of 35;
  // healing first would leave 30 of 35.
  heal(amount);
}

void RunState::spendGold(int amount) {
  gold_ = save_limits::kGold.add(gold_, -static_cast<long long>(amount));
}

void RunState::earnGold(int amount) { gold_ = save_limits::kGold.add(gold_, amount); }

void RunState::addCard(CardId card) { deck_.push_back(card); }

void RunState::replaceCard(size_t index, CardId card) {
  if (index < deck_.size()) deck_[index] = card;
}

void RunState::removeCard(size_t index) {
  // Later cards move down one place, so an index taken before the removal may name another card
  // afterwards.
  if (index < deck_.size()) deck_.erase(deck_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool RunState::hasTreasure(TreasureId id) const {
  return std::find(treasures_.begin(), treasures_.end(), id) != treasures_.end();
}

void RunState::addTreasure(TreasureId id) {
  treasures_.push_back(id);
  // An id without a record is still owned but brings no pickup bonus. The bonus is added once,
  // here, and stays part of maxHp_ instead of being worked out again from the list.
  if (const TreasureStruct* record = catalog_->getTreasureStruct(id)) {
    if (record->effects.pickupMaxHp != 0) raiseMaxHp(record->effects.pickupMaxHp);
  }
  refreshEffects();
}

void RunState::countStageSinceShop() {
  stagesSinceShop_ = save_limits::kCount.add(stagesSinceShop_, 1);
}

void RunState::raiseReleasePower(int amount) {
  releasePower_ = save_limits::kPower.add(releasePower_, amount);
}

void RunState::countLifePurchase() { lifePurchases_ = save_limits::kCount.add(lifePurchases_, 1); }

void RunState::countUpgradePurchase() {
  upgradePurchases_ = save_limits::kCount.add(upgradePurchases_, 1);
}

void RunState::countDeletePurchase() {
  deletePurchases_ = save_limits::kCount.add(deletePurchases_, 1);
}

void RunState::countCleanMinorBattle() {
  cleanMinorBattles_ = save_limits::kCount.add(cleanMinorBattles_, 1);
}

void RunState::countCleanBossBattle() {
  cleanBossBattles_ = save_limits::kCount.add(cleanBossBattles_, 1);
}

// Summed afresh from the whole list, so restoring an older list also drops the effects of
// treasures gained since.
void RunState::refreshEffects() { effects_ = rules::sumEffects(*catalog_, treasures_); }
