#include "core/ids.h"

namespace {

constexpr std::array<std::string_view, kCardIdCount> kCardNames = {
    "PLAYER",
    "DOG1",
    "DOG2",
    "DOG3",
    "DOG4",
    "MONKEY1",
    "MONKEY2",
    "MONKEY3",
    "MONKEY4",
    "PHEASANT1",
    "PHEASANT2",
    "PHEASANT3",
    "PHEASANT4",
    "HAMMER1",
    "HAMMER2",
    "HAMMER3",
    "HAMMER4",
    "MUSHROOM1",
    "MUSHROOM2",
    "MUSHROOM3",
    "MUSHROOM4",
    "SQUIRREL1",
    "SQUIRREL2",
    "SQUIRREL3",
    "SQUIRREL4",
    "CHICK1",
    "CHICK2",
    "CHICK3",
    "CHICK4",
    "POISON1",
    "POISON2",
    "POISON3",
    "POISON4",
    "SLEEP1",
    "SLEEP2",
    "SLEEP3",
    "SLEEP4",
    "BARRIER1",
    "BARRIER2",
    "BARRIER3",
    "BARRIER4",
    "BOX",
    "PIG1",
    "PIG2",
    "PIG3",
    "PIG4",
    "TURTLE1",
    "TURTLE2",
    "TURTLE3",
    "TURTLE4",
    "OCTOPUS1",
    "OCTOPUS2",
    "OCTOPUS3",
    "OCTOPUS4",
    "TAPIR1",
    "TAPIR2",
    "TAPIR3",
    "TAPIR4",
    "WOODPECKER1",
    "WOODPECKER2",
    "WOODPECKER3",
    "WOODPECKER4",
    "HORNET1",
    "HORNET2",
    "HORNET3",
    "HORNET4",
    "BURNING1",
    "BURNING2",
    "BURNING3",
    "BURNING4",
    "HEAL1",
    "HEAL2",
    "HEAL3",
    "HEAL4",
    "CONCENTRATION1",
    "CONCENTRATION2",
    "CONCENTRATION3",
    "CONCENTRATION4",
    "BULKUP1",
    "BULKUP2",
    "BULKUP3",
    "BULKUP4",
    "DEEP_SLEEP1",
    "DEEP_SLEEP2",
    "DEEP_SLEEP3",
    "DEEP_SLEEP4",
    "POISONBARRIER1",
    "POISONBARRIER2",
    "POISONBARRIER3",
    "POISONBARRIER4",
    "CAT1",
    "CAT2",
    "CAT3",
    "CAT4",
    "PHEASANT_BOSS1",
    "TURTLE_BOSS3",
    "OCTOPUS_BOSS1",
    "MONKEY_BOSS2",
    "PIG_BOSS2",
    "HORNET_BOSS2",
    "TAPIR_BOSS3",
    "DOG_BOSS1",
    "WOODPECKER_BOSS3",
    "BOX2",
    "BOX3",
    "SHEEP",
    "ORIGIN",
    "DEMONIZE1",
    "DEMONIZE2",
    "IMPULSE1",
    "IMPULSE2",
};

constexpr std::array<std::string_view, kTreasureIdCount> kTreasureNames = {
    "HotPot",        "Cap",         "Marble",  "Feather",        "Headband",    "StrawSandals",
    "GreenTea",    "EnergyDrink", "RiceBall", "MembershipCard", "MilletDumpling",    "Flask",
    "Pillow",      "Buckler",     "TrigramFurnace", "Insurance",      "SportsDrink",  "StarDust",
    "WashingBoard", "Key",         "Pickles", "NinjaCostume",   "YellowGarlic", "Fan",
    "Cushion",     "DonationBox", "Peach",   "Sword",          "PleatedTrousers",       "PremiumTea",
};

}  // namespace

std::string_view cardIdName(CardId id) {
  auto i = static_cast<int>(id);
  return i >= 0 && i < kCardIdCount ? kCardNames[static_cast<size_t>(i)] : "?";
}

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
