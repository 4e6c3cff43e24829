/*
 * Turns the text of a treasure file into records and refuses the whole file at the first mistake.
 * parseTreasures reads each record with readTreasure, which hands the effects object to
 * readEffects, then runs checkTreasures over the list. Those checks apply in either scope; a
 * Complete catalog must also cover every treasure id and have a workable mix of ranks. The effect
 * fields, their ranges and the member each one fills come from rules::kTreasureEffectFields, which
 * both the reader and the checks walk.
 */
#include "core/catalog_treasures.h"

#include <map>
#include <set>

#include "core/catalog_error.h"
#include "rules/treasure_effects.h"

namespace catalog {

namespace {

const std::vector<std::string> kFields = {"id",   "name",        "nameEng",        "sprite",
                                          "rank", "description", "descriptionEng", "effects"};

// Uses a second RecordReader on the effects object, named after the same treasure so that errors
// still point at it. Unknown names are refused before any value is read, and a field the object
// omits keeps the default of TreasureEffects.
rules::TreasureEffects readEffects(RecordReader& record, const nlohmann::json& object,
                                   const std::string& file, int index, const std::string& idName) {
  rules::TreasureEffects effects;
  if (!object.is_object()) record.fail("effects", "must be an object of effect fields");
  RecordReader r(object, file, index);
  r.nameRecord(idName);
  const auto& fields = rules::kTreasureEffectFields;
  for (const auto& [key, value] : object.items()) {
    (void)value;
    bool known = false;
    for (const auto& f : fields) known = known || key == f.name;
    if (!known) r.fail("effects." + key, "is not a treasure effect");
  }
  for (const auto& f : fields) {
    if (!r.has(f.name)) continue;
    const std::string field = std::string("effects.") + f.name;
    const nlohmann::json& v = object.at(f.name);
    if (f.whole) {
      if (!v.is_number_integer()) r.fail(field, "must be a whole number");
      // A large unsigned value is capped before the conversion, since 18446744073709551615 would
      // otherwise turn into -1 and could pass the range. So 3000000000 becomes 2147483647, and the
      // range check and its message see that number.
      const long long n = v.is_number_unsigned() && v.get<unsigned long long>() > INT32_MAX
                              ? INT32_MAX
                              : v.get<long long>();
      if (n < f.min || n > f.max) {
        r.fail(field, "must be between " + std::to_string(static_cast<int>(f.min)) + " and " +
                          std::to_string(static_cast<int>(f.max)) + ", got " + std::to_string(n));
      }
      effects.*f.whole = static_cast<int>(n);
    } else {
      if (!v.is_number()) r.fail(field, "must be a number");
      const double n = v.get<double>();
      if (!(n >= f.min && n <= f.max)) {
        r.fail(field, "must be between " + std::to_string(f.min) + " and " + std::to_string(f.max));
      }
      effects.*f.rate = static_cast<float>(n);
    }
  }
  return effects;
}

TreasureStruct readTreasure(const nlohmann::json& object, const std::string& file, int index) {
  RecordReader r(object, file, index);
  TreasureStruct t;
  const std::string idName = r.text("id", true);
  const auto id = treasureIdFromName(idName);
  if (!id) r.fail("id", "\"" + idName + "\" is not a treasure id");
  t.id = *id;
  r.nameRecord(idName);
  r.rejectUnknown(kFields);
  t.name = r.text("name", true);
  t.nameEng = r.text("nameEng", true);
  t.sprite = r.text("sprite", true);
  t.rank = static_cast<TreasureStruct::Rank>(r.choice("rank", true, 0, treasureRankNames()));
  t.description = r.text("description", true);
  t.descriptionEng = r.text("descriptionEng", true);
  // Missing effects are let through here, because checkTreasures refuses a record without a
  // non-zero effect.
  if (object.contains("effects"))
    t.effects = readEffects(r, object.at("effects"), file, index, idName);
  return t;
}

}  // namespace

// readTreasure casts a name's position straight to TreasureStruct::Rank, so the list must keep the
// enumeration's order.
const std::vector<std::string>& treasureRankNames() {
  static const std::vector<std::string> kNames = {"Rank1", "Rank2", "Rank3"};
  return kNames;
}

void checkTreasures(const std::vector<TreasureStruct>& records, const std::string& file) {
  std::map<TreasureId, size_t> at;
  for (size_t i = 0; i < records.size(); ++i) {
    const TreasureStruct& t = records[i];
    const std::string label =
        "record " + std::to_string(i) + " (" + std::string(treasureIdName(t.id)) + ")";
    // emplace keeps the first entry, so `it` gives the earlier record: with one id at 2 and 5,
    // record 5 is at fault and the message points to record 2.
    auto [it, added] = at.emplace(t.id, i);
    if (!added) {
      throw CatalogError(
          file, label, "id",
          "this treasure already has a record (record " + std::to_string(it->second) + ")");
    }
    bool any = false;
    for (const auto& f : rules::kTreasureEffectFields) {
      const float v = f.whole ? static_cast<float>(t.effects.*f.whole) : t.effects.*f.rate;
      // Zero counts as an unused field, so it skips the range check even where the minimum is
      // above 0.
      if (v == 0) continue;
      any = true;
      // The negated form also refuses NaN, which a catalog built in code could hold.
      if (!(v >= f.min && v <= f.max)) {
        throw CatalogError(file, label, std::string("effects.") + f.name,
                           "must be between " + std::to_string(f.min) + " and " +
                               std::to_string(f.max) + ", got " + std::to_string(v));
      }
    }
    if (!any)
      throw CatalogError(file, label, "effects", "has no effect: the treasure does nothing");
  }
}

std::vector<TreasureStruct> parseTreasures(std::string_view text, const std::string& file,
                                           CatalogScope scope) {
  const nlohmann::json array = recordArray(text, file, "treasures");
  std::vector<TreasureStruct> records;
  for (size_t i = 0; i < array.size(); ++i) {
    records.push_back(readTreasure(array[i], file, static_cast<int>(i)));
  }
  checkTreasures(records, file);
  std::set<TreasureId> at;
  for (const TreasureStruct& t : records) at.insert(t.id);
  if (scope == CatalogScope::Partial) return records;
  // Relies on the ids running from 0 to kTreasureIdCount - 1 without gaps.
  for (int v = 0; v < kTreasureIdCount; ++v) {
    const TreasureId id = static_cast<TreasureId>(v);
    if (!at.count(id)) {
      throw CatalogError(file, "", "id",
                         "the treasure " + std::string(treasureIdName(id)) + " has no record");
    }
  }
  int bossRewards = 0;
  // Adds 1 for each Rank3 record. Three offers at each of 3 stages make 9, so 8 are refused and 9
  // pass.
  for (const TreasureStruct& t : records) bossRewards += t.rank == TreasureStruct::Rank::Rank3;
  if (bossRewards < 3 * kBossRewardStages) {
    throw CatalogError(file, "", "rank",
                       "only " + std::to_string(bossRewards) +
                           " treasures have Rank3; the three boss rewards of a run need at "
                           "least 9");
  }
  if (bossRewards == static_cast<int>(records.size())) {
    throw CatalogError(file, "", "rank",
                       "every treasure has Rank3; boxes and shops need Rank1 or Rank2 ones");
  }
  return records;
}

}  // namespace catalog
