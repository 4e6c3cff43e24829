/*
 * Turns JSON text into CardData records and refuses it at the first rule it breaks. parseCards
 * reads the records one at a time through readCard, which checks each field and how the fields fit
 * together, then hands the list to checkCards for what only several records can show: repeated ids
 * and broken upgrade chains. With the Complete scope checkComplete follows, holding the catalog to
 * what the stages, the battle and the reward draw need. Ranks, types and abilities become enum
 * values by their position in a name list, so those lists must keep the order of the enums.
 */
#include "core/catalog_cards.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/catalog_error.h"
#include "core/stage_table.h"

namespace catalog {

namespace {

// Every field name a record may use. A new field has to be added here as well as read in readCard,
// or rejectUnknown is not told of it.
const std::vector<std::string> kFields = {
    "cardId",        "cardName",       "cardNameEng",   "cost",
    "description",   "descriptionEng", "obj",           "sprite",
    "animationSet",  "rank",           "hasAdvance",    "advanceId",
    "hpMax",         "power",          "attackSpeed",   "shotRange",
    "cardType",      "speed",          "unitNum",       "isFixedPosition",
    "magicRange",    "poison",         "sleep",         "barrier",
    "concentration", "hpCost",         "energyGain",    "heal",
    "addPower",      "addAttackSpeed", "isAid",         "isEnemyAndFriend",
    "specialPeriod", "onHit",          "onKill",        "whenHit",
    "splashRadius",  "flyerBonus",     "isStarter",     "isSummoner",
    "isChest",       "isBoss",         "specialAttack", "burstDamage",
    "burstRadius",   "onDefeat",       "swoopsAfter",
};
// Fields that only a unit uses, and those that only a magic effect uses.
const std::vector<std::string> kUnitOnly = {
    "hpMax",         "attackSpeed", "shotRange",  "speed",   "unitNum",       "isFixedPosition",
    "specialPeriod", "onHit",       "onKill",     "whenHit", "splashRadius",  "flyerBonus",
    "isStarter",     "isSummoner",  "isChest",    "isBoss",  "specialAttack", "burstDamage",
    "burstRadius",   "onDefeat",    "swoopsAfter"};
// readCard refuses these on a unit, and the list above on a magic card. `power`, `poison` and
// `sleep` stand in neither list because both kinds may carry them.
const std::vector<std::string> kMagicOnly = {
    "magicRange", "barrier",  "concentration", "hpCost",         "energyGain",
    "heal",       "addPower", "isAid",         "addAttackSpeed", "isEnemyAndFriend"};
const std::vector<std::string> kTemplates = {"unit", "magic"};
const std::vector<std::string> kUnitAnimations = {"walker", "flyer", "box", "boss"};
// The names of the abilities, in the order of their enums (after None).
const std::vector<std::string> kHitEffects = {"poison", "sleep"};
const std::vector<std::string> kKillEffects = {"feast"};
const std::vector<std::string> kWhenHitEffects = {"shell"};
// "burst" is read as 1 and "spellScript" as 2, the numbers of SpecialAttack::Burst and
// SpecialAttack::SpellScript; reordering either side alone would swap the moves.
const std::vector<std::string> kSpecialAttacks = {"burst", "spellScript"};
const std::vector<std::string> kDefeatEffects = {"talk"};

std::string label(const std::vector<CardData>& records, size_t index) {
  return "record " + std::to_string(index) + " (" + std::string(cardIdName(records[index].cardId)) +
         ")";
}

// An empty text becomes Player, which is also the default advanceId of a record. For an unknown
// name this relies on fail() not returning, since the id is dereferenced right after it.
CardId readId(RecordReader& r, const char* field, bool required) {
  const std::string name = r.text(field, required);
  if (name.empty()) return CardId::Player;
  const auto id = cardIdFromName(name);
  if (!id) r.fail(field, "\"" + name + "\" is not a card id");
  return *id;
}

/// An ability named in `field`: 0 when absent, else 1 + its place in `names`.
int readAbility(RecordReader& r, const char* field, const std::vector<std::string>& names) {
  if (!r.has(field)) return 0;
  // The added 1 keeps 0 free for None: "sleep" is at place 1 of kHitEffects, so it gives 2, which
  // is HitEffect::Sleep.
  return 1 + r.choice(field, true, 0, names);
}

// Fills the abilities and specialPeriod of a unit. `cardId` and `cardType` must already be set in
// `c`, because several abilities are allowed or refused by them.
void readAbilities(RecordReader& r, CardData& c) {
  using CardType = CardData::CardType;
  const bool shooter = c.cardType == CardType::Shooter;
  CardData::Abilities& a = c.abilities;
  a.onHit = static_cast<CardData::HitEffect>(readAbility(r, "onHit", kHitEffects));
  a.feastsOnKill = readAbility(r, "onKill", kKillEffects) != 0;
  a.shellWhenHit = readAbility(r, "whenHit", kWhenHitEffects) != 0;
  // Shots go through the shooter's bullet, blows land at once: each ability has one way in.
  if (a.onHit == CardData::HitEffect::Poison && shooter)
    r.fail("onHit", "\"poison\" is left by a blow; a Shooter's shots cannot carry it");
  if (a.onHit == CardData::HitEffect::Sleep && !shooter)
    r.fail("onHit", "\"sleep\" is carried by a shot; it needs cardType Shooter");
  if (a.feastsOnKill && shooter)
    r.fail("onKill", "\"feast\" follows a blow; a Shooter's shots cannot feast");
  // The default 0 lies below the smallest value a record may give (0.5), so "no splash" is said by
  // leaving the field out.
  a.splashRadius = r.number("splashRadius", false, 0.0f, 0.5f, 5.0f);
  if (r.has("splashRadius") && !shooter) r.fail("splashRadius", "only a Shooter's shots splash");
  a.flyerBonus = r.flag("flyerBonus", false, true);
  // The default is true, so the value cannot show whether the record named the field; has() can,
  // and even an explicit true is refused on a card that is not a Shooter.
  if (r.has("flyerBonus") && !shooter) r.fail("flyerBonus", "only a Shooter's shots have it");
  a.isStarter = r.flag("isStarter", false, false);
  a.isSummoner = r.flag("isSummoner", false, false);
  a.isChest = r.flag("isChest", false, false);
  a.isBoss = r.flag("isBoss", false, false);
  a.swoopsAfter = r.number("swoopsAfter", false, 0.0f, 10.0f, 600.0f);
  if (r.has("swoopsAfter") && c.cardType != CardType::Flying)
    r.fail("swoopsAfter", "only a Flying unit swoops");

  a.specialAttack =
      static_cast<CardData::SpecialAttack>(readAbility(r, "specialAttack", kSpecialAttacks));
  const bool timed = a.specialAttack != CardData::SpecialAttack::None;
  // A timed move makes the period required, from 1 to 120 seconds. Without one the lower bound
  // drops to 0, so a stray 0.5 passes the range and is refused by the next check with the message
  // that names the real cause.
  c.specialPeriod = r.number("specialPeriod", timed, 0.0f, timed ? 1.0f : 0.0f, 120.0f);
  if (!timed && r.has("specialPeriod"))
    r.fail("specialPeriod", "is given but the card has no specialAttack");
  const bool burst = a.specialAttack == CardData::SpecialAttack::Burst;
  // Required for "burst" only. For other cards the fields stay 0, and the loop below refuses them
  // if they are given, so that no number sits in a record without effect.
  a.burstDamage = r.integer("burstDamage", burst, 0, 1, 500);
  a.burstRadius = r.number("burstRadius", burst, 0.0f, 0.5f, 10.0f);
  for (const char* f : {"burstDamage", "burstRadius"}) {
    if (!burst && r.has(f)) r.fail(f, "is given but the specialAttack is not \"burst\"");
  }
  a.talksAtDefeat = readAbility(r, "onDefeat", kDefeatEffects) != 0;
  // The defeat talks are the sheep's and the origin's own lines.
  if (a.talksAtDefeat && c.cardId != CardId::Sheep && c.cardId != CardId::Origin)
    r.fail("onDefeat", "only the sheep and the origin have a defeat talk");
}

/// A unit's `poison` and `sleep` are what its hits leave, so each needs the matching onHit.
void checkHitEffect(RecordReader& r, const CardData& c) {
  using HitEffect = CardData::HitEffect;
  // The tests run both ways: onHit "poison" with 0 stacks is refused, and so is `poison` 3 without
  // that onHit. As onHit holds one effect, a unit can never leave both poison and sleep. Both
  // amounts must be read before this is called.
  const HitEffect onHit = c.abilities.onHit;
  if (onHit == HitEffect::Poison && c.poison == 0)
    r.fail("poison", "onHit \"poison\" needs the stacks a blow leaves (1 or more)");
  if (onHit == HitEffect::Sleep && c.sleep == 0)
    r.fail("sleep", "onHit \"sleep\" needs the seconds a shot gives (1 or more)");
  if (c.poison != 0 && onHit != HitEffect::Poison)
    r.fail("poison", "a unit leaves poison only with onHit \"poison\"");
  if (c.sleep != 0 && onHit != HitEffect::Sleep)
    r.fail("sleep", "a unit gives sleep only with onHit \"sleep\"");
}

// Reads one record in an order that matters: the id first, then the template and card type, then
// the fields that depend on them. Fields left out of the branch for the card's kind keep the
// defaults of CardData.
CardData readCard(const nlohmann::json& object, const std::string& file, int index) {
  RecordReader r(object, file, index);
  CardData c;
  c.cardId = readId(r, "cardId", true);
  // Done before the other fields are read, so that their errors can name the card and not just its
  // index.
  r.nameRecord(std::string(cardIdName(c.cardId)));
  // Many fields are optional and fall back to a default, so a misspelt name would otherwise go
  // unnoticed.
  r.rejectUnknown(kFields);

  c.cardName = r.text("cardName", true);
  c.cardNameEng = r.text("cardNameEng", true);
  c.cost = r.integer("cost", true, c.cost, 0, 30);
  c.describe = r.text("description", true);
  c.descriptionEng = r.text("descriptionEng", true);
  c.obj = kTemplates[static_cast<size_t>(r.choice("obj", true, 0, kTemplates))];
  const bool magic = c.obj == "magic";
  c.sprite = r.text("sprite", true);
  c.animationSet = r.text("animationSet", true);
  c.rank = static_cast<CardData::Rank>(r.choice("rank", true, 0, cardRankNames()));
  c.hasAdvance = r.flag("hasAdvance", true, false);
  if (c.hasAdvance) {
    c.advanceId = readId(r, "advanceId", true);
    // Catches only the shortest loop; longer ones, such as A to B and back to A, need the other
    // records and are found in checkCards.
    if (c.advanceId == c.cardId) r.fail("advanceId", "a card cannot upgrade into itself");
  } else if (r.has("advanceId")) {
    r.fail("advanceId", "is given but hasAdvance is false");
  }
  c.cardType = static_cast<CardData::CardType>(r.choice("cardType", true, 0, cardTypeNames()));
  // Tool has to stay in cardTypeNames to keep the positions equal to the enum, so it is read like
  // the others and refused here.
  if (c.cardType == CardData::CardType::Tool) {
    r.fail("cardType", "Tool is not a card type a deck can play");
  }
  // True when exactly one of template and type says magic. Past this point `magic` speaks for
  // both, and the branches below test it alone.
  if (magic != (c.cardType == CardData::CardType::Magic)) {
    r.fail("cardType", magic ? "a \"magic\" template needs the type Magic"
                             : "a Magic card needs the \"magic\" template (obj)");
  }

  // Takes the list of the opposite kind: a magic card is searched for unit fields, a unit for
  // magic fields.
  for (const auto& f : magic ? kUnitOnly : kMagicOnly) {
    if (r.has(f.c_str())) {
      r.fail(f, magic ? "applies to units only, not to a magic card"
                      : "applies to magic cards only, not to a unit");
    }
  }
  if (magic) {
    if (c.animationSet != "magic") r.fail("animationSet", "a magic card uses \"magic\"");
    c.power = r.integer("power", true, c.power, 0, 200);
    c.magicRange = r.number("magicRange", true, c.magicRange, 0.5f, 10.0f);
  } else {
    bool known = false;
    for (const auto& a : kUnitAnimations) known = known || a == c.animationSet;
    if (!known)
      r.fail("animationSet", "\"" + c.animationSet + "\" is not walker, flyer, box or boss");
    c.hpMax = r.integer("hpMax", true, c.hpMax, 1, 5000);
    c.power = r.integer("power", true, c.power, 0, 200);
    c.attackSpeed = r.number("attackSpeed", true, c.attackSpeed, 0.1f, 60.0f);
    c.shotRange = r.number("shotRange", true, c.shotRange, 0.0f, 12.0f);
    c.speed = r.number("speed", true, c.speed, 0.0f, 10.0f);
    c.unitNum = r.integer("unitNum", true, c.unitNum, 1, 10);
    c.isFixedPosition = r.flag("isFixedPosition", false, false);
    // Comes after cardType is read and before checkHitEffect, which compares the onHit set here
    // with the poison and sleep amounts.
    readAbilities(r, c);
  }
  // Read for both kinds. A unit's amounts must then match its onHit, while a magic card may have
  // either or both without further conditions.
  c.poison = r.integer("poison", false, 0, 0, 30);
  c.sleep = r.integer("sleep", false, 0, 0, 30);
  if (!magic) checkHitEffect(r, c);
  if (magic) {
    c.barrier = r.integer("barrier", false, 0, 0, 60);
    c.concentration = r.integer("concentration", false, 0, 0, 100);
    c.hpCost = r.integer("hpCost", false, 0, 0, 100);
    c.energyGain = r.integer("energyGain", false, 0, 0, 99);
    c.heal = r.integer("heal", false, 0, 0, 500);
    // Negative values are allowed here and for addAttackSpeed, so a card can weaken what it
    // reaches as well as strengthen it.
    c.addPower = r.integer("addPower", false, 0, -50, 50);
    c.addAttackSpeed = r.number("addAttackSpeed", false, 0.0f, -0.9f, 3.0f);
    c.isAid = r.flag("isAid", false, false);
    c.isEnemyAndFriend = r.flag("isEnemyAndFriend", false, false);
    // The rule goes one way: an hpCost without energyGain is accepted. In the same way isAid may
    // be true with no barrier and no heal.
    if (c.energyGain != 0 && c.hpCost == 0) {
      r.fail("energyGain", "energy is given only together with an hpCost");
    }
    if ((c.barrier != 0 || c.heal != 0) && !c.isAid) {
      r.fail("isAid", "barrier and heal need isAid true");
    }
  }
  return c;
}

/// The card `id` must upgrade into: the next member of its family; nullopt for the last member
/// and for cards outside the families. `inChain` tells whether `id` belongs to a family.
std::optional<CardId> expectedAdvance(CardId id, bool& inChain) {
  // The first member of each family of four. The search below counts up from these, so a family's
  // members must have consecutive numbers in CardId.
  static const std::vector<CardId> kFours = {
      CardId::Dog1,           CardId::Monkey1,   CardId::Pheasant1,
      CardId::Hammer1,        CardId::Mushroom1, CardId::Squirrel1,
      CardId::Chick1,         CardId::Poison1,   CardId::Sleep1,
      CardId::Barrier1,       CardId::Pig1,      CardId::Turtle1,
      CardId::Octopus1,       CardId::Tapir1,    CardId::Woodpecker1,
      CardId::Hornet1,        CardId::Burning1,  CardId::Heal1,
      CardId::Concentration1, CardId::BulkUp1,   CardId::DeepSleep1,
      CardId::PoisonBarrier1, CardId::Cat1};
  const int v = static_cast<int>(id);
  for (CardId first : kFours) {
    const int f = static_cast<int>(first);
    if (v >= f && v < f + 4) {
      inChain = true;
      // Dog3 is f + 2 and must become Dog4; Dog4 is f + 3 and has no next card, yet inChain stays
      // true so that the error text can call it the last of its family.
      if (v == f + 3) return std::nullopt;
      return static_cast<CardId>(v + 1);
    }
  }
  // Demonize and Impulse are families of two, which the test for four above would not fit. For
  // every id outside all families this sets inChain to false.
  inChain = id == CardId::Demonize1 || id == CardId::Demonize2 || id == CardId::Impulse1 ||
            id == CardId::Impulse2;
  if (id == CardId::Demonize1) return CardId::Demonize2;
  if (id == CardId::Impulse1) return CardId::Impulse2;
  return std::nullopt;
}

// `at` maps each id to its index in `records` and must come from checkCards, which has already
// refused repeated ids.
void checkComplete(const std::vector<CardData>& records, const std::string& file,
                   const std::map<CardId, size_t>& at) {
  // Must run first: the at.at() lookups further down count on every id having a record.
  for (int v = 0; v < kCardIdCount; ++v) {
    const CardId id = static_cast<CardId>(v);
    if (!at.count(id)) {
      throw CatalogError(file, "", "cardId",
                         "the card " + std::string(cardIdName(id)) + " has no record");
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const CardData& c = records[i];
    bool inChain = false;
    const auto expected = expectedAdvance(c.cardId, inChain);
    // Both directions are enforced: a card with a successor must name exactly that one, and the
    // check after this refuses an upgrade on a card without a successor.
    if (expected && (!c.hasAdvance || c.advanceId != *expected)) {
      throw CatalogError(file, label(records, i), "advanceId",
                         "must upgrade into " + std::string(cardIdName(*expected)));
    }
    if (!expected && c.hasAdvance) {
      throw CatalogError(
          file, label(records, i), "hasAdvance",
          inChain ? "the last card of a family has no upgrade" : "this card has no upgrade");
    }
  }
  // Ids the game summons as units, and the spells the origin casts.
  const StageTable table;
  std::vector<CardId> units = {CardId::Player, CardId::Box,  CardId::Box2, CardId::Box3,
                               CardId::Cat1,   CardId::Cat2, CardId::Cat3, CardId::Cat4};
  // Adds every id found in the three tables of a default StageTable, so a card newly placed in a
  // table is checked without a change here. Repeated ids only repeat the check.
  for (const auto* rows : {&table.enemyTable, &table.bossTable, &table.enemyTableByRank}) {
    for (const auto& row : *rows) units.insert(units.end(), row.begin(), row.end());
  }
  for (CardId id :
       {CardId::Dog3, CardId::Pheasant3, CardId::Monkey3, CardId::Mushroom3, CardId::Chick3,
        CardId::Squirrel3, CardId::Pig3, CardId::Woodpecker3, CardId::Octopus3, CardId::Turtle3,
        CardId::Hornet3, CardId::Tapir3, CardId::Dog4, CardId::Pheasant4, CardId::Monkey4}) {
    units.push_back(id);
  }
  for (CardId id : units) {
    const size_t i = at.at(id);
    if (records[i].obj != "unit") {
      throw CatalogError(file, label(records, i), "obj",
                         "this card is put on the field as a unit and needs \"unit\"");
    }
  }
  // These three passed the "unit" test above; being a chest is a separate flag, which the template
  // does not imply.
  for (CardId id : {CardId::Box, CardId::Box2, CardId::Box3}) {
    const size_t i = at.at(id);
    if (!records[i].abilities.isChest) {
      throw CatalogError(file, label(records, i), "isChest",
                         "the battle puts this card out as its treasure box; it needs true");
    }
  }
  for (CardId id : {CardId::Heal1, CardId::Sleep3, CardId::Poison3, CardId::Hammer3,
                    CardId::Barrier3, CardId::Concentration2}) {
    const size_t i = at.at(id);
    if (records[i].obj != "magic") {
      throw CatalogError(file, label(records, i), "obj",
                         "the origin casts this card as a spell; it needs \"magic\"");
    }
  }
  // The result screen draws three cards of a drawn rank; Rank4 is never drawn.
  // Ids are unique here, so skipping the special ids leaves what CardCatalog offers.
  const std::vector<CardId>& special = CardData::specialCards();
  // One counter per rank, indexed by the rank's number.
  std::vector<int> offerable(4, 0);
  for (const CardData& c : records) {
    if (std::find(special.begin(), special.end(), c.cardId) != special.end()) continue;
    ++offerable[static_cast<size_t>(c.rank)];
  }
  // Stops before Rank4. Three is the least that works because all three draws can land on one rank
  // and each takes its card out of the pool: with 2 cards, the third draw would find none.
  for (size_t r = 0; r < 3; ++r) {
    if (offerable[r] < 3) {
      throw CatalogError(file, "", "rank",
                         "only " + std::to_string(offerable[r]) + " offerable cards have " +
                             cardRankNames()[r] + "; the reward draw needs at least 3");
    }
  }
}

}  // namespace

// The positions are cast to CardType in readCard, so "Magic" at 3 must stay the number of
// CardType::Magic.
const std::vector<std::string>& cardTypeNames() {
  static const std::vector<std::string> kNames = {"Fighter", "Shooter", "Flying", "Magic", "Tool"};
  return kNames;
}

// Follows the order of CardData::Rank: readCard casts a position to a rank, and checkComplete
// turns an index back into a name.
const std::vector<std::string>& cardRankNames() {
  static const std::vector<std::string> kNames = {"Rank1", "Rank2", "Rank3", "Rank4"};
  return kNames;
}

// Checks the rules between records, for parsed lists and for those built in code. Repeated ids are
// refused first, since the chain walk and checkComplete find records through the map from id to
// index. An empty list passes with the Partial scope.
void checkCards(const std::vector<CardData>& records, const std::string& file, CatalogScope scope) {
  std::map<CardId, size_t> at;
  for (size_t i = 0; i < records.size(); ++i) {
    // emplace leaves an existing entry alone, so on a repeat `it` still points to the earlier
    // record and the message can name both.
    auto [it, added] = at.emplace(records[i].cardId, i);
    if (!added) {
      throw CatalogError(
          file, label(records, i), "cardId",
          "this card already has a record (record " + std::to_string(it->second) + ")");
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const CardData& c = records[i];
    if (!c.hasAdvance) continue;
    if (!at.count(c.advanceId)) {
      throw CatalogError(
          file, label(records, i), "advanceId",
          "upgrades into " + std::string(cardIdName(c.advanceId)) + ", which has no record");
    }
    // Follow the chain: it must end, never come back to a card already on it.
    std::vector<CardId> seen = {c.cardId};
    // For A to B to C to B, started at A, `seen` grows to A, B, C and the next step, B, is found
    // in it. So a loop is reported even when the starting card is not part of it. The walk ends
    // because every round adds a new id from a finite list.
    const CardData* step = &records[at.at(c.advanceId)];
    while (true) {
      for (CardId s : seen) {
        if (s == step->cardId) {
          throw CatalogError(file, label(records, i), "advanceId",
                             "the upgrades loop back to " + std::string(cardIdName(s)));
        }
      }
      seen.push_back(step->cardId);
      // A missing card further along only ends this walk; the record that names it is refused on
      // its own turn of the outer loop.
      if (!step->hasAdvance || !at.count(step->advanceId)) break;
      step = &records[at.at(step->advanceId)];
    }
  }
  if (scope == CatalogScope::Complete) checkComplete(records, file, at);
}

// Each record is read and checked alone before the list is checked as a whole, so a bad field is
// reported ahead of any repeated id or broken chain. An error leaves by exception, and no partial
// list is returned.
std::vector<CardData> parseCards(std::string_view text, const std::string& file,
                                 CatalogScope scope) {
  const nlohmann::json array = recordArray(text, file, "cards");
  std::vector<CardData> records;
  records.reserve(array.size());
  for (size_t i = 0; i < array.size(); ++i) {
    records.push_back(readCard(array[i], file, static_cast<int>(i)));
  }
  checkCards(records, file, scope);
  return records;
}

}  // namespace catalog
