/*
 * Breaks valid catalog data case by case and checks that the loaders refuse it with a CatalogError
 * that names the file, the record and the field. Rules about single records and their upgrade
 * links use a small three-card fixture loaded with CatalogScope::Partial; rules about the whole
 * catalog use changed copies of the shipped files. The table-driven tests first show that the
 * unbroken data loads, so a later error can only come from the change under test. Faults that a
 * json value cannot hold, such as a lost comma or 1e400, are cut into the serialized text instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "core/card_catalog.h"
#include "core/catalog_error.h"
#include "core/catalog_json.h"
#include "core/catalog_pictures.h"
#include "core/treasure.h"
#include "engine/data_file.h"
#include "engine/render/picture_table.h"
#include "support/game_fixture.h"

namespace {

using json = nlohmann::json;

// Builds a unit record that loads as it stands, so that a case has one fault to find. The pointer
// `advance` sets both halves of the upgrade link: with "Dog2" the record has hasAdvance true and
// an advanceId, with null it has hasAdvance false and no advanceId key. The two must agree,
// because the loader refuses either one without the other.
json dog(const char* id, const char* advance = nullptr) {
  json r = {{"cardId", id},
            {"cardName", "イヌ"},
            {"cardNameEng", "Dog"},
            {"cost", 2},
            {"description", "HP16・攻撃3。"},
            {"descriptionEng", "HP 16, attack 3."},
            {"obj", "unit"},
            {"sprite", std::string("card.") + id},
            {"animationSet", "walker"},
            {"rank", "Rank1"},
            {"hasAdvance", advance != nullptr},
            {"hpMax", 16},
            {"power", 3},
            {"attackSpeed", 1.0},
            {"shotRange", 1.0},
            {"cardType", "Fighter"},
            {"speed", 1.0},
            {"unitNum", 1}};
  // The key is left out, not set to null, when there is no upgrade: an advanceId beside hasAdvance
  // false is itself an error.
  if (advance) r["advanceId"] = advance;
  return r;
}

// The Magic counterpart of dog(). It leaves out hpMax, speed and the other unit fields on purpose,
// since a unit field on a magic card is refused, and it gives magicRange instead.
json hammer() {
  return {{"cardId", "Hammer1"},
          {"cardName", "ハンマー"},
          {"cardNameEng", "Hammer"},
          {"cost", 2},
          {"description", "6ダメージ。"},
          {"descriptionEng", "6 damage."},
          {"obj", "magic"},
          {"sprite", "card.Hammer1"},
          {"animationSet", "magic"},
          {"rank", "Rank1"},
          {"hasAdvance", false},
          {"power", 6},
          {"cardType", "Magic"},
          {"magicRange", 1.5}};
}

// Wraps the records in the top-level object the loader expects. dump() without arguments writes
// compact JSON with the keys in sorted order; the text replacements further down rely on both.
std::string cardsText(const json& records) { return json{{"cards", records}}.dump(); }

// One way to spoil the fixture, with the place the error must point to.
struct Broken {
  const char* what;
  std::function<void(json&)> change;  // applied to [Dog1 -> Dog2, Dog2, Hammer1]
  // Expected results of CatalogError::record() and field(). The record carries its card id when
  // that is readable, as in "record 1 (Dog2)"; when the cardId itself is unknown, only "record 1"
  // is left.
  std::string record, field;
};

// The fixture order fixes the record numbers: Dog1 is 0, Dog2 is 1, Hammer1 is 2, and an appended
// record is 3. Partial scope still checks links between the records present, which is why an
// upgrade into Dog3 fails here.
TEST(CatalogValidationTest, BrokenCardRecordsNameFileRecordAndField) {
  const std::vector<Broken> cases = {
      {"unknown field", [](json& a) { a[0]["hpMaxx"] = 3; }, "record 0 (Dog1)", "hpMaxx"},
      {"unknown id", [](json& a) { a[1]["cardId"] = "DOG9"; }, "record 1", "cardId"},
      {"missing field", [](json& a) { a[1].erase("power"); }, "record 1 (Dog2)", "power"},
      {"cost too high", [](json& a) { a[1]["cost"] = 31; }, "record 1 (Dog2)", "cost"},
      {"negative HP", [](json& a) { a[0]["hpMax"] = 0; }, "record 0 (Dog1)", "hpMax"},
      {"fractional int", [](json& a) { a[0]["unitNum"] = 1.5; }, "record 0 (Dog1)", "unitNum"},
      {"wrong type", [](json& a) { a[0]["isFixedPosition"] = "yes"; }, "record 0 (Dog1)",
       "isFixedPosition"},
      {"unknown rank", [](json& a) { a[2]["rank"] = "Rank5"; }, "record 2 (Hammer1)", "rank"},
      {"empty name", [](json& a) { a[0]["cardNameEng"] = ""; }, "record 0 (Dog1)", "cardNameEng"},
      {"unknown animation", [](json& a) { a[0]["animationSet"] = "dancer"; }, "record 0 (Dog1)",
       "animationSet"},
      {"magic field on a unit", [](json& a) { a[0]["heal"] = 3; }, "record 0 (Dog1)", "heal"},
      {"unit field on magic", [](json& a) { a[2]["speed"] = 1.0; }, "record 2 (Hammer1)", "speed"},
      {"type and template disagree", [](json& a) { a[2]["cardType"] = "Shooter"; },
       "record 2 (Hammer1)", "cardType"},
      {"upgrade into a missing card", [](json& a) { a[0]["advanceId"] = "Dog3"; },
       "record 0 (Dog1)", "advanceId"},
      {"upgrade into itself", [](json& a) { a[0]["advanceId"] = "Dog1"; }, "record 0 (Dog1)",
       "advanceId"},
      {"upgrade loop",
       [](json& a) {
         // Both fields are set so that the hasAdvance/advanceId agreement holds and only the loop
         // Dog1 -> Dog2 -> Dog1 is left to report. The error names Dog1, although Dog2 is the
         // record that changed.
         a[1]["hasAdvance"] = true;
         a[1]["advanceId"] = "Dog1";
       },
       "record 0 (Dog1)", "advanceId"},
      {"advanceId without hasAdvance", [](json& a) { a[1]["advanceId"] = "Dog1"; },
       "record 1 (Dog2)", "advanceId"},
      {"hasAdvance without advanceId", [](json& a) { a[0].erase("advanceId"); }, "record 0 (Dog1)",
       "advanceId"},
      {"duplicate record", [](json& a) { a.push_back(dog("Dog2")); }, "record 3 (Dog2)", "cardId"},
      {"energy without HP cost", [](json& a) { a[2]["energyGain"] = 3; }, "record 2 (Hammer1)",
       "energyGain"},
      {"unsigned beyond the range", [](json& a) { a[2]["addPower"] = 18446744073709551615ULL; },
       "record 2 (Hammer1)", "addPower"},
      // Abilities: a known name, on the kind of unit that can use it, with its numbers.
      {"unknown ability", [](json& a) { a[0]["onKill"] = "dance"; }, "record 0 (Dog1)", "onKill"},
      {"ability on magic", [](json& a) { a[2]["whenHit"] = "shell"; }, "record 2 (Hammer1)",
       "whenHit"},
      {"poisoning blow without stacks", [](json& a) { a[0]["onHit"] = "poison"; },
       "record 0 (Dog1)", "poison"},
      {"stacks without a poisoning blow", [](json& a) { a[0]["poison"] = 2; }, "record 0 (Dog1)",
       "poison"},
      {"sleep on a blow",
       [](json& a) {
         // The sleep count is given as well, so the complaint has to be about the kind of blow and
         // not about a missing number.
         a[0]["onHit"] = "sleep";
         a[0]["sleep"] = 2;
       },
       "record 0 (Dog1)", "onHit"},
      {"feasting shooter",
       [](json& a) {
         // The fixture dog is a Fighter; as a Shooter it is the wrong kind of unit for the feast
         // ability.
         a[0]["cardType"] = "Shooter";
         a[0]["onKill"] = "feast";
       },
       "record 0 (Dog1)", "onKill"},
      {"splash on a fighter", [](json& a) { a[0]["splashRadius"] = 1.5; }, "record 0 (Dog1)",
       "splashRadius"},
      {"splash too wide",
       [](json& a) {
         // Without the switch to Shooter this case would pass for the wrong reason: splash on a
         // Fighter is refused too, under the same field name. Here only the radius of 9 is left to
         // object to.
         a[0]["cardType"] = "Shooter";
         a[0]["splashRadius"] = 9;
       },
       "record 0 (Dog1)", "splashRadius"},
      {"burst without its damage",
       [](json& a) {
         // Period and radius are supplied so that burstDamage is the one number missing.
         a[0]["specialAttack"] = "burst";
         a[0]["specialPeriod"] = 10;
         a[0]["burstRadius"] = 2.5;
       },
       "record 0 (Dog1)", "burstDamage"},
      {"timed move without its period", [](json& a) { a[0]["specialAttack"] = "spellScript"; },
       "record 0 (Dog1)", "specialPeriod"},
      {"burst numbers without a burst", [](json& a) { a[0]["burstDamage"] = 30; },
       "record 0 (Dog1)", "burstDamage"},
      {"a defeat talk nobody has", [](json& a) { a[0]["onDefeat"] = "talk"; }, "record 0 (Dog1)",
       "onDefeat"},
  };
  for (const Broken& c : cases) {
    // Built anew for each case, so one change cannot leak into the next.
    json records = json::array({dog("Dog1", "Dog2"), dog("Dog2"), hammer()});
    // Shows that the fixture loads before the change. If it did not, the errors caught below would
    // prove nothing, so the test stops here.
    ASSERT_NO_THROW(
        CardCatalog::fromJson(cardsText(records), "fixture.json", CatalogScope::Partial));
    c.change(records);
    try {
      CardCatalog::fromJson(cardsText(records), "fixture.json", CatalogScope::Partial);
      // Reached only when the broken records load. The failure is recorded without ending the
      // test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_EQ(e.file(), "fixture.json") << c.what;
      EXPECT_EQ(e.record(), c.record) << c.what << ": " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      // The accessors and the message are checked separately: the place must also be readable in
      // what(), with the field in quotes.
      const std::string text = e.what();
      EXPECT_NE(text.find("fixture.json"), std::string::npos) << text;
      EXPECT_NE(text.find(c.record), std::string::npos) << text;
      EXPECT_NE(text.find("\"" + c.field + "\""), std::string::npos) << text;
    }
  }
}

// Faults of the file as a whole: text that is cut off, a top level that is not an object, an
// unknown top-level key, a record that is not an object, and a file that cannot be opened. The
// last one must also arrive as a CatalogError, so callers have one type to catch.
TEST(CatalogValidationTest, BrokenFilesAreReportedAsSuch) {
  auto fileError = [](const std::string& text) -> std::string {
    try {
      CardCatalog::fromJson(text, "cards.json", CatalogScope::Partial);
    } catch (const CatalogError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_NE(fileError("{\"cards\": [").find("cards.json: is not valid JSON"), std::string::npos);
  EXPECT_NE(fileError("[]").find("cards.json:"), std::string::npos);
  EXPECT_NE(fileError("{\"cards\": [], \"extra\": 1}").find("\"extra\""), std::string::npos);
  EXPECT_NE(fileError("{\"cards\": [3]}").find("record 0"), std::string::npos);
  EXPECT_THROW(CardCatalog::fromFile("/nonexistent/cards.json"), CatalogError);
}

// Loads without a scope argument, which demands the complete catalog. The cases therefore start
// from the shipped cards and not from the small fixture.
TEST(CatalogValidationTest, TheGameNeedsEveryCardAndAWorkingChain) {
  // A complete copy of the shipped file passes; each change breaks one whole-catalog rule.
  const json shipped = json::parse(catalog::readCatalogFile("data/cards.json"))["cards"];
  ASSERT_NO_THROW(CardCatalog::fromJson(cardsText(shipped), "cards.json"));
  // Finds a record by id, so the cases do not depend on the order of the shipped file. It searches
  // the unchanged `shipped`, whose positions match those of the fresh copy each case edits. An id
  // that is not found gives shipped.size(), one past the last index.
  auto indexOf = [&](const char* id) {
    for (size_t i = 0; i < shipped.size(); ++i) {
      if (shipped[i]["cardId"] == id) return i;
    }
    return shipped.size();
  };
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    // A piece of what() that runs across record, field and reason, so one comparison covers all
    // three.
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing record", [&](json& a) { a.erase(indexOf("Origin")); },
       "field \"cardId\": the card Origin has no record"},
      {"skipped family member", [&](json& a) { a[indexOf("Dog2")]["advanceId"] = "Dog4"; },
       "(Dog2), field \"advanceId\": must upgrade into Dog3"},
      {"last member upgrades",
       [&](json& a) {
         // Closes the chain Dog1 -> Dog2 -> Dog3 -> Dog4 -> Dog1. The loop is reported on Dog1,
         // not on Dog4, whose record was edited.
         a[indexOf("Dog4")]["hasAdvance"] = true;
         a[indexOf("Dog4")]["advanceId"] = "Dog1";
       },
       "(Dog1), field \"advanceId\": the upgrades loop back"},
      {"boss upgrades",
       [&](json& a) {
         // The target Origin exists and both link fields agree, so what remains wrong is that
         // Sheep may not upgrade at all.
         a[indexOf("Sheep")]["hasAdvance"] = true;
         a[indexOf("Sheep")]["advanceId"] = "Origin";
       },
       "(Sheep), field \"hasAdvance\": this card has no upgrade"},
      {"story boss without its timing",
       [&](json& a) { a[indexOf("Origin")].erase("specialPeriod"); },
       "(Origin), field \"specialPeriod\""},
      {"timed moves on an ordinary unit", [&](json& a) { a[indexOf("Dog1")]["specialPeriod"] = 5; },
       "(Dog1), field \"specialPeriod\": is given but the card has no specialAttack"},
      {"a swoop on a walker", [&](json& a) { a[indexOf("Dog1")]["swoopsAfter"] = 60; },
       "(Dog1), field \"swoopsAfter\": only a Flying unit swoops"},
      {"a swoop too soon", [&](json& a) { a[indexOf("Pheasant1")]["swoopsAfter"] = 2; },
       "(Pheasant1), field \"swoopsAfter\": must be between 10 and 600"},
      {"enemy as magic",
       [&](json& a) {
         // Turns Pig1 into a consistent Magic record: the unit-only fields go and the magic ones
         // are set. Otherwise the checks on single records could fire first, and the rule that
         // this card must be a unit would go untested.
         json& r = a[indexOf("Pig1")];
         for (const char* f : {"hpMax", "attackSpeed", "shotRange", "speed", "unitNum", "onKill"})
           r.erase(f);
         r["obj"] = "magic";
         r["cardType"] = "Magic";
         r["animationSet"] = "magic";
         r["magicRange"] = 1.0;
       },
       "(Pig1), field \"obj\""},
      {"box that is no chest", [&](json& a) { a[indexOf("Box2")].erase("isChest"); },
       "(Box2), field \"isChest\""},
      {"too few Rank3 offers",
       [&](json& a) {
         // Rank4 is a valid rank, so each record still passes alone and only the count of Rank3
         // offers, now 0, fails.
         for (auto& r : a) {
           if (r["rank"] == "Rank3") r["rank"] = "Rank4";
         }
       },
       "field \"rank\": only 0 offerable cards have Rank3"},
  };
  for (const Case& c : cases) {
    // The copy keeps `shipped` intact, which indexOf reads while the change runs.
    json records = shipped;
    c.change(records);
    try {
      CardCatalog::fromJson(cardsText(records), "cards.json");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

// These cases address records by fixed position, so the expected messages depend on the order of
// data/treasures.json: 1 is Cap, 17 is StarDust. The file has 30 records, 0 to 29; hence a pushed
// duplicate becomes record 30, and erase(29) removes the last one, PremiumTea, without moving the
// others.
TEST(CatalogValidationTest, BrokenTreasureFiles) {
  const json shipped = json::parse(catalog::readCatalogFile("data/treasures.json"))["treasures"];
  auto text = [](const json& a) { return json{{"treasures", a}}.dump(); };
  ASSERT_NO_THROW(Treasure::fromJson(text(shipped), "treasures.json"));
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"unknown id", [](json& a) { a[0]["id"] = "Pot"; }, "record 0, field \"id\""},
      {"unknown rank", [](json& a) { a[1]["rank"] = "Rank4"; }, "record 1 (Cap), field \"rank\""},
      {"unknown field", [](json& a) { a[2]["price"] = 3; }, "record 2 (Marble), field \"price\""},
      {"missing description", [](json& a) { a[3].erase("descriptionEng"); },
       "record 3 (Feather), field \"descriptionEng\": is missing"},
      {"duplicate", [](json& a) { a.push_back(a[4]); }, "record 30 (Headband), field \"id\""},
      {"missing record", [](json& a) { a.erase(29); }, "the treasure PremiumTea has no record"},
      {"unknown effect", [](json& a) { a[1]["effects"]["fighterAtack"] = 1; },
       "record 1 (Cap), field \"effects.fighterAtack\": is not a treasure effect"},
      {"effect of the wrong kind", [](json& a) { a[1]["effects"]["fighterAttack"] = 1.5; },
       "record 1 (Cap), field \"effects.fighterAttack\": must be a whole number"},
      {"no effect", [](json& a) { a[2].erase("effects"); },
       "record 2 (Marble), field \"effects\": has no effect"},
      {"effect out of range", [](json& a) { a[17]["effects"]["upgradeToolPercent"] = 150; },
       "record 17 (StarDust), field \"effects.upgradeToolPercent\": must be between 0 and 100"},
      {"effects not an object", [](json& a) { a[0]["effects"] = 2; },
       "record 0 (HotPot), field \"effects\": must be an object"},
      {"too few boss rewards",
       [](json& a) {
         // Moves the Rank3 treasures to another valid rank, so only the size of the Rank3 pool is
         // at fault.
         for (auto& r : a) {
           if (r["rank"] == "Rank3") r["rank"] = "Rank2";
         }
       },
       "field \"rank\": only 0 treasures have Rank3"},
  };
  for (const Case& c : cases) {
    json records = shipped;
    c.change(records);
    try {
      Treasure::fromJson(text(records), "treasures.json");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_NE(std::string(e.what()).find("treasures.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

// Here the text fails before the records are interpreted, so the expected record is a bare "record
// 0" without the card id.
TEST(CatalogValidationTest, TextThatDoesNotParseNamesTheFileAndThePlace) {
  // Each text replaces the records [Dog1 -> Dog2, Dog2, Hammer1] at a marked spot.
  const std::string good = cardsText(json::array({dog("Dog1", "Dog2"), dog("Dog2"), hammer()}));
  // Replaces only the first match, and that decides which record is hit. "power":3 is found in
  // Dog1, record 0; "power":6 exists only in Hammer1, record 2; "hasAdvance":false is first met in
  // Dog2, record 1, because Dog1 has true.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // The brackets balance, so the text is well-formed JSON and depth is its only fault.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  struct Case {
    const char* what;
    std::string text;
    std::string record, field, message;
  };
  // Depth counts from the top: the outer object is level 1, the cards array 2, a record 3. Six
  // arrays under power reach level 9, one past the limit, and the path power[0][0][0][0][0] names
  // that sixth array. When the record itself is an array it is level 3, so six indexes lead to
  // level 9. The cut text ends right after "power": because that key with its quotes and colon is
  // 8 characters long.
  const std::vector<Case> cases = {
      {"nested 200000 deep", with("\"power\":3", "\"power\":" + deep), "record 0",
       "power[0][0][0][0][0]", "nests deeper than 8 levels (line 1, column "},
      {"nested one level too deep", with("\"power\":3", "\"power\":[[[[[[1]]]]]]"), "record 0",
       "power[0][0][0][0][0]", "nests deeper than 8 levels"},
      {"a record's nesting", "{\"cards\":[" + deep + "]}", "record 0", "[0][0][0][0][0][0]",
       "nests deeper than 8 levels"},
      {"number past a double", with("\"cost\":2", "\"cost\":1e400"), "record 0", "cost",
       "the number 1e400 is out of range (line 1, column "},
      {"negative number past a double", with("\"power\":6", "\"power\":-2e999"), "record 2",
       "power", "the number -2e999 is out of range"},
      // The field named is the one after which the parser stopped (the fields are sorted).
      {"missing comma", with(",\"cost\"", " \"cost\""), "record 0", "cardType",
       "is not valid JSON: "},
      {"cut in a record", good.substr(0, good.find("\"power\":3") + 8), "record 0", "power",
       "is not valid JSON: "},
      {"a bad literal", with("\"hasAdvance\":false", "\"hasAdvance\":nope"), "record 1",
       "hasAdvance", "is not valid JSON: "},
      {"second line", with("{\"cards\":[", "{\"cards\":\n[\n1e999"), "record 0", "",
       "(line 3, column 1)"},
  };
  for (const Case& c : cases) {
    try {
      CardCatalog::fromJson(c.text, "cards.json", CatalogScope::Partial);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_EQ(e.file(), "cards.json") << c.what;
      EXPECT_EQ(e.record(), c.record) << c.what << ": " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      const std::string text = e.what();
      // rfind with position 0 can match only at the start, so this tests for a prefix: the file
      // name comes first.
      EXPECT_EQ(text.rfind("cards.json: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
      // nlohmann's own messages begin with "[json.exception."; that prefix must not reach the
      // reader of the error.
      EXPECT_EQ(text.find("[json.exception"), std::string::npos) << text;
    }
  }
  // Nesting as deep as the limit is not refused for its depth, and treasures nest no deeper.
  EXPECT_NO_THROW(engine::checkJsonText("[[[[[[[[1]]]]]]]]", "f.json", nullptr));
  // Nine levels against the limit of eight. Called directly, checkJsonText throws
  // engine::DataFileError, while the loader above reports the same fault as a CatalogError.
  EXPECT_THROW(engine::checkJsonText("[[[[[[[[[1]]]]]]]]]", "f.json", nullptr),
               engine::DataFileError);
  // The real depth is one. The string holds brackets on both sides of an escaped quote, so the
  // scan must also see that \" does not end the string.
  EXPECT_NO_THROW(engine::checkJsonText("[\"[[[[[[[[[[[[\\\"[[[[[[\"]", "f.json", nullptr))
      << "brackets inside strings do not count";
}

TEST(CatalogValidationTest, EverySpriteNamesAPicture) {
  // The shipped catalogs against the shipped picture table, then with one picture taken out.
  const Catalogs& catalogs = testing_support::shippedCatalogs();
  std::vector<std::string> pictures;
  for (const auto& p :
       engine::readPictureTable(catalog::readCatalogFile("data/pictures.json"), "pictures.json")
           .pictures)
    pictures.push_back(p.name);
  // The full list must pass first; each case below then removes one name from it.
  ASSERT_NO_THROW(catalog::checkSprites(catalogs, pictures));
  struct Case {
    const char* what;
    std::string removed;
    // The file is compared as a part of e.file(), so a directory in front of the name is accepted.
    // The record must match exactly.
    std::string file, record;
  };
  // The last case shows that a magic card needs a second picture besides its card picture: without
  // spell.Hammer the error still points to the sprite field of Hammer1, but quotes the spell
  // picture's name.
  const std::vector<Case> cases = {
      {"a card's picture", "card.Dog2", "cards.json", "record 2 (Dog2)"},
      {"a treasure's picture", "treasure.Cap", "treasures.json", "record 1 (Cap)"},
      {"a spell's badge-free picture", "spell.Hammer", "cards.json", "record 13 (Hammer1)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fewer;
    for (const auto& p : pictures) {
      if (p != c.removed) fewer.push_back(p);
    }
    // Makes sure the name was in the table at all; a misspelled one would remove nothing.
    ASSERT_LT(fewer.size(), pictures.size()) << c.what;
    try {
      catalog::checkSprites(catalogs, fewer);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CatalogError& e) {
      EXPECT_NE(e.file().find(c.file), std::string::npos) << e.what();
      EXPECT_EQ(e.record(), c.record) << e.what();
      EXPECT_EQ(e.field(), "sprite") << e.what();
      EXPECT_NE(std::string(e.what()).find("\"" + c.removed + "\""), std::string::npos) << e.what();
    }
  }
}

// The same text goes through both scopes. A lone Dog2 loads as a partial catalog, while the
// default scope refuses it because the other cards have no record.
TEST(CatalogValidationTest, PartialCatalogsNeedNotBeComplete) {
  const std::string one = cardsText(json::array({dog("Dog2")}));
  EXPECT_NO_THROW(CardCatalog::fromJson(one, "one.json", CatalogScope::Partial));
  EXPECT_THROW(CardCatalog::fromJson(one, "one.json"), CatalogError);
}

}  // namespace
