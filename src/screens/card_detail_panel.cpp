/*
 * Fills a detail panel with the name, picture and texts of a card, a treasure, a shop offer or a
 * power-release offer. Each setter clears and shows the panel, remembers itself as the way to fill
 * it again, and then writes its lines. When the language changes, update runs the remembered
 * setter once more. Texts are written through helpers that skip absent objects, so a layout may
 * leave parts out.
 */
#include "screens/card_detail_panel.h"

#include <utility>

#include <cmath>
#include <cstdlib>

#include "battle/unit.h"
#include "core/card_data.h"
#include "core/game_context.h"
#include "core/phrases.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// Null for an empty ref as well as for an object without a Text. setLine then does nothing and
// lineOf returns an empty string.
engine::ui::Text* textOf(const engine::ObjectRef& ref) {
  return ref ? ref->getBehaviour<engine::ui::Text>() : nullptr;
}

void setLine(const engine::ObjectRef& ref, const std::string& value) {
  if (auto* t = textOf(ref)) t->setText(value);
}

std::string lineOf(const engine::ObjectRef& ref) {
  auto* t = textOf(ref);
  return t ? t->getText() : std::string();
}

}  // namespace

// Rows are addressed by number. The first three are indexed by the card type's own value, so their
// order must match the enum; magic is row 3 and treasure row 5.
const CardDetailPanel::TextTable CardDetailPanel::kTypeStr = {{
    {"格闘タイプ", "Fighting type"},
    {"射撃タイプ", "Shooting type"},
    {"飛行タイプ", "Flight type"},
    {"魔法", "Magic"},
    {" 力:", " Power:"},
    {"おたから", "Treasure"},
}};

// Rows come in pairs, a name at an even index and its description right after it. The setters
// below use fixed numbers, so a new row belongs at the end. kReleaseStr is laid out the same way.
const CardDetailPanel::TextTable CardDetailPanel::kShopStr = {{
    {"HP回復", "HP recovery"},
    {"購入時、HPを全回復。", "Full recovery of HP at the time of purchase."},
    {"カード強化", "Card enhancement"},
    {"購入時、デッキのカードを一枚強化。",
     "At the time of purchase, one card in the deck is strengthened."},
    {"カード削除", "Card deletion"},
    {"購入時、デッキのカードを一枚削除。",
     "At the time of purchase, delete one card from the deck."},
}};

const CardDetailPanel::TextTable CardDetailPanel::kReleaseStr = {{
    {"HP最大値増加", "HP maximum value increase"},
    {"HP最大値+10。", "HP maximum value +10."},
    {"主人公の力増加", "Increased power of the hero"},
    {"主人公の力+1。", "The power of the hero +1."},
    {"初期所持G増加", "Initial gold increase"},
    {"初期所持G+100。", "Initial gold +100."},
}};

const std::string& CardDetailPanel::pick(const TextTable& table, size_t row) const {
  return context_.text(table[row]);
}

// Stores the language with the fill, so update sees a difference only after a later switch.
void CardDetailPanel::remember(std::function<void()> fillAgain) {
  fillAgain_ = std::move(fillAgain);
  filledIn_ = context_.language;
}

void CardDetailPanel::update() {
  if (fillAgain_ && filledIn_ != context_.language) {
    // A copy runs: the fill replaces the remembered one. The pop-up keeps its opening frame.
    const long frame = shownFrame_;
    auto again = fillAgain_;
    again();
    shownFrame_ = frame;
  }
  // Other detail panels stop here; only the treasure pop-up closes on a press.
  if (!isTreasurePanelDetail) return;
  // The press that opened the pop-up must not close it in the same frame.
  if (time().frameCount == shownFrame_) return;
  auto* input = engine().getSystem<engine::Input>();
  if (input && input->pressBegan()) gameObject().setActive(false);
}

// Must run before remember, because it drops the remembered fill. It also makes the current frame
// the opening frame, which update compares against, and hides the cost until a card shows it
// again.
void CardDetailPanel::clearDetail() {
  fillAgain_ = nullptr;
  gameObject().setActive(true);
  shownFrame_ = time().frameCount;
  if (imageCostObj) imageCostObj->setActive(false);
  setLine(typeObj, "");
  setLine(paramObj, "");
  setLine(statsObj, "");
}

void CardDetailPanel::fill(const std::string& name, const std::string& picture,
                           const std::string& describe) {
  setLine(nameObj, name);
  if (imageObj) {
    if (auto* image = imageObj->getBehaviour<engine::ui::Image>()) image->setPicture(picture);
  }
  setLine(descriptionObj, describe);
}

namespace {

/// 1.2, 0.5, 3: one decimal where it has one.
std::string decimal(float value) {
  // Rounding to whole tenths comes first: 1.25 becomes 13 tenths and prints "1.3", while 3.0
  // becomes 30 and prints "3" with no decimal.
  const int tenths = static_cast<int>(std::lround(value * 10));
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
  return text;
}

}  // namespace

// Returns up to two lines; an empty string means there is nothing to say. Tools have neither line,
// magic has power and radius, and the remaining types get the full unit figures.
std::array<std::string, 2> CardDetailPanel::statLines(const CardData& card, Language language) {
  const bool ja = language == Language::Japanese;
  using T = CardData::CardType;
  if (card.cardType == T::Tool) return {};
  if (card.cardType == T::Magic) {
    // A spell without power leaves the first line empty, and one that is not a range spell leaves
    // the second empty.
    std::string first = card.power > 0 ? (ja ? "威力" : "Power ") + std::to_string(card.power) : "";
    std::string second = CardData::isRangeMagic(card.cardId)
                             ? (ja ? "範囲 半径" : "Radius ") + decimal(card.magicRange)
                             : std::string();
    return {first, second};
  }
  const std::string dot = ja ? "・" : " · ";
  // With 30 HP, power 5 and an attack speed of 1.5, the English line is "HP 30 · Attack 5 every
  // 1.5 s". The attack speed is shown as seconds between attacks, so a lower value means faster.
  std::string first =
      "HP " + std::to_string(card.hpMax) + dot +
      (ja ? "攻撃" + std::to_string(card.power) + "（" + decimal(card.attackSpeed) + "秒ごと）"
          : "Attack " + std::to_string(card.power) + " every " + decimal(card.attackSpeed) + " s");
  // Tool and Magic have returned above, so among the unit types only Fighter is told it cannot hit
  // flyers.
  const bool hitsFlyers = card.cardType != T::Fighter;
  // The reach comes from Unit::reachOf, not straight from a field of the card, so this text
  // follows the unit's own rule.
  std::string second =
      (ja ? "射程" : "Reach ") + decimal(Unit::reachOf(card)) + dot + (ja ? "移動" : "Walk ") +
      decimal(card.speed) + dot +
      (ja ? std::to_string(card.unitNum) + "体" : phrases::count(card.unitNum, "unit", "units")) +
      dot +
      (hitsFlyers ? (ja ? "空の敵にも当たる" : "hits flyers")
                  : (ja ? "空の敵に届かない" : "cannot hit flyers"));
  return {first, second};
}

void CardDetailPanel::setCardId(CardId cardId) {
  clearDetail();
  // The closure captures `this` but is stored in the panel itself. When run, it goes through the
  // whole setter, which remembers it again with the new language.
  remember([this, cardId] { setCardId(cardId); });
  const CardData* r = context_.cards().getCardData(cardId);
  if (!r) return;  // the catalog has logged the missing record
  const auto stats = statLines(*r, context_.language);
  // A layout with a stats object shows both lines there. One without it has room only for the
  // first line, in the parameter text.
  if (statsObj) {
    setLine(paramObj, "");
    setLine(statsObj, stats[0] + (stats[1].empty() ? "" : "\n" + stats[1]));
  } else {
    setLine(paramObj, stats[0]);
  }
  fill(context_.text(r->cardName, r->cardNameEng), r->sprite,
       context_.text(r->describe, r->descriptionEng));
  // Undoes the hiding in clearDetail. Treasures and offers never reach this, so they show no cost.
  if (imageCostObj) imageCostObj->setActive(true);
  setLine(imageCostNumObj, std::to_string(r->cost));
  using T = CardData::CardType;
  switch (r->cardType) {
    case T::Fighter:
    case T::Shooter:
    case T::Flying:
      setLine(typeObj, pick(kTypeStr, static_cast<size_t>(r->cardType)));
      break;
    case T::Magic:
      setLine(typeObj, pick(kTypeStr, 3));
      break;
    // Other types keep the empty type line that clearDetail wrote.
    default:
      break;
  }
}

void CardDetailPanel::setTreasureId(TreasureId treasureId) {
  clearDetail();
  remember([this, treasureId] { setTreasureId(treasureId); });
  const TreasureStruct* t = context_.treasures().getTreasureStruct(treasureId);
  if (!t) return;
  fill(t->getName(context_.language), t->sprite, t->getDescription(context_.language));
  setLine(typeObj, pick(kTypeStr, 5));
}

void CardDetailPanel::setLifeDetail() {
  clearDetail();
  remember([this] { setLifeDetail(); });
  fill(pick(kShopStr, 0), lifeSprite, pick(kShopStr, 1));
}
void CardDetailPanel::setUpgradeDetail() {
  clearDetail();
  remember([this] { setUpgradeDetail(); });
  fill(pick(kShopStr, 2), upgradeSprite, pick(kShopStr, 3));
}
void CardDetailPanel::setDeleteDetail() {
  clearDetail();
  remember([this] { setDeleteDetail(); });
  fill(pick(kShopStr, 4), deleteSprite, pick(kShopStr, 5));
}
// Shares the life picture with setLifeDetail but takes its words from the release table.
void CardDetailPanel::setLifeDetailRuby() {
  clearDetail();
  remember([this] { setLifeDetailRuby(); });
  fill(pick(kReleaseStr, 0), lifeSprite, pick(kReleaseStr, 1));
}
void CardDetailPanel::setPowerDetailRuby() {
  clearDetail();
  remember([this] { setPowerDetailRuby(); });
  fill(pick(kReleaseStr, 2), powerSprite, pick(kReleaseStr, 3));
}
void CardDetailPanel::setGoldDetailRuby() {
  clearDetail();
  remember([this] { setGoldDetailRuby(); });
  fill(pick(kReleaseStr, 4), goldSprite, pick(kReleaseStr, 5));
}

// These readers return what the panel's objects show now, not the data behind them, and an empty
// string where the object is absent.
std::string CardDetailPanel::nameText() const { return lineOf(nameObj); }
std::string CardDetailPanel::typeText() const { return lineOf(typeObj); }
std::string CardDetailPanel::paramText() const { return lineOf(paramObj); }
std::string CardDetailPanel::statsText() const { return lineOf(statsObj); }
std::string CardDetailPanel::descriptionText() const { return lineOf(descriptionObj); }
std::string CardDetailPanel::picture() const {
  auto* image = imageObj ? imageObj->getBehaviour<engine::ui::Image>() : nullptr;
  return image ? image->getPicture() : std::string();
}
std::string CardDetailPanel::costText() const {
  // clearDetail only hides the cost and leaves its number in place, so without this test a
  // treasure shown after a card would report that card's cost.
  if (!imageCostObj || !imageCostObj->activeSelf()) return {};
  return lineOf(imageCostNumObj);
}
