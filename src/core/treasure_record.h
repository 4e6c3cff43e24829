// One treasure record of data/treasures.json, apart from the catalog so the file loader can
// build records without knowing the catalog.
#pragma once

#include <string>

#include "core/ids.h"
#include "core/language.h"
#include "rules/treasure_effects.h"

struct TreasureStruct {
  /// Rank3 treasures are boss rewards and never sold.
  enum class Rank { Rank1, Rank2, Rank3 };

  TreasureId id = TreasureId::HotPot;
  std::string name;
  std::string nameEng;
  /// Icon name, a key of the picture atlas ("treasure.HotPot").
  std::string sprite;
  Rank rank = Rank::Rank1;
  std::string description;
  std::string descriptionEng;
  /// What owning it does (the data file's "effects" object; absent fields are 0).
  rules::TreasureEffects effects;

  const std::string& getName(Language language) const { return pick(language, name, nameEng); }
  const std::string& getDescription(Language language) const {
    return pick(language, description, descriptionEng);
  }
};
