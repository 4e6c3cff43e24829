/*
 * Translates card and treasure ids to fixed text names and back. Two tables hold the names in enum
 * order, so an entry's position is its id's numeric value; one direction indexes the table, the
 * other scans it for an equal entry. The run history stores decks, treasures and the compendium as
 * these names, so a changed spelling no longer matches text already stored.
 */
#include "core/ids.h"

namespace {

// Position is meaning: "Player" is id 0, "Dog1" id 1, "Dog2" id 2. A name inserted or moved
// without the same change in CardId gives other ids the wrong name. Names hold no spaces, because
// run_history splits its lists at whitespace.
constexpr std::array<std::string_view, kCardIdCount> kCardNames = {
    "Player",
    "Dog1",
    "Dog2",
    "Dog3",
    "Dog4",
    "Monkey1",
    "Monkey2",
    "Monkey3",
    "Monkey4",
    "Pheasant1",
    "Pheasant2",
    "Pheasant3",
    "Pheasant4",
    "Hammer1",
    "Hammer2",
    "Hammer3",
    "Hammer4",
    "Mushroom1",
    "Mushroom2",
    "Mushroom3",
    "Mushroom4",
    "Squirrel1",
    "Squirrel2",
    "Squirrel3",
    "Squirrel4",
    "Chick1",
    "Chick2",
    "Chick3",
    "Chick4",
    "Poison1",
    "Poison2",
    "Poison3",
    "Poison4",
    "Sleep1",
    "Sleep2",
    "Sleep3",
    "Sleep4",
    "Barrier1",
    "Barrier2",
    "Barrier3",
    "Barrier4",
    "Box",
    "Pig1",
    "Pig2",
    "Pig3",
    "Pig4",
    "Turtle1",
    "Turtle2",
    "Turtle3",
    "Turtle4",
    "Octopus1",
    "Octopus2",
    "Octopus3",
    "Octopus4",
    "Tapir1",
    "Tapir2",
    "Tapir3",
    "Tapir4",
    "Woodpecker1",
    "Woodpecker2",
    "Woodpecker3",
    "Woodpecker4",
    "Hornet1",
    "Hornet2",
    "Hornet3",
    "Hornet4",
    "Burning1",
    "Burning2",
    "Burning3",
    "Burning4",
    "Heal1",
    "Heal2",
    "Heal3",
    "Heal4",
    "Concentration1",
    "Concentration2",
    "Concentration3",
    "Concentration4",
    "BulkUp1",
    "BulkUp2",
    "BulkUp3",
    "BulkUp4",
    "DeepSleep1",
    "DeepSleep2",
    "DeepSleep3",
    "DeepSleep4",
    "PoisonBarrier1",
    "PoisonBarrier2",
    "PoisonBarrier3",
    "PoisonBarrier4",
    "Cat1",
    "Cat2",
    "Cat3",
    "Cat4",
    "PheasantBoss1",
    "TurtleBoss3",
    "OctopusBoss1",
    "MonkeyBoss2",
    "PigBoss2",
    "HornetBoss2",
    "TapirBoss3",
    "DogBoss1",
    "WoodpeckerBoss3",
    "Box2",
    "Box3",
    "Sheep",
    "Origin",
    "Demonize1",
    "Demonize2",
    "Impulse1",
    "Impulse2",
};

// Read left to right, then down: "HotPot" is id 0, "Cap" 1, "Marble" 2.
constexpr std::array<std::string_view, kTreasureIdCount> kTreasureNames = {
    "HotPot",          "Cap",
    "Marble",          "Feather",
    "Headband",        "StrawSandals",
    "GreenTea",        "EnergyDrink",
    "RiceBall",        "MembershipCard",
    "MilletDumpling",  "Flask",
    "Pillow",          "Buckler",
    "TrigramFurnace",  "Insurance",
    "SportsDrink",     "StarDust",
    "WashingBoard",    "Key",
    "Pickles",         "NinjaCostume",
    "YellowGarlic",    "Fan",
    "Cushion",         "DonationBox",
    "Peach",           "Sword",
    "PleatedTrousers", "PremiumTea",
};

}  // namespace

// The range check keeps a stray value from indexing past the table. Its "?" matches no entry in
// cardIdFromName, so such an id drops out when stored text is read back.
std::string_view cardIdName(CardId id) {
  auto i = static_cast<int>(id);
  return i >= 0 && i < kCardIdCount ? kCardNames[static_cast<size_t>(i)] : "?";
}

// Exact, case-sensitive scan: "Dog1" stops at i = 1, while "dog1" runs to the end and gives
// nullopt.
std::optional<CardId> cardIdFromName(std::string_view name) {
  for (size_t i = 0; i < kCardNames.size(); ++i) {
    if (kCardNames[i] == name) return static_cast<CardId>(i);
  }
  return std::nullopt;
}

std::string_view treasureIdName(TreasureId id) {
  auto i = static_cast<int>(id);
  return i >= 0 && i < kTreasureIdCount ? kTreasureNames[static_cast<size_t>(i)] : "?";
}

std::optional<TreasureId> treasureIdFromName(std::string_view name) {
  for (size_t i = 0; i < kTreasureNames.size(); ++i) {
    if (kTreasureNames[i] == name) return static_cast<TreasureId>(i);
  }
  return std::nullopt;
}
