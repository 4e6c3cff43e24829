// The picture table: the shipped one reads whole, and every kind of mistake is refused with the
// file, the picture and the field named, instead of a bare parser message, a hang or blank
// pictures.
#include "engine/render/picture_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/data_file.h"

namespace {

using Json = nlohmann::ordered_json;

// A valid table that uses each picture field at least once, built afresh on every call so that a
// case can change its copy without touching the next one's. The ordered Json type keeps the
// pictures in the order written here, which the tests index by. The "_about" note is accepted,
// while an unknown member such as "cells" is refused.
Json smallTable() {
  return Json::parse(R"({
    "_about": "a note",
    "cell": 64,
    "pictures": {
      "card.Dog1": {"emoji": "🐕", "badge": 1},
      "card.Sheep": {"emoji": "🐑", "crown": true, "hue": 40, "tint": "#FF8000"},
      "card.Heart": {"emoji": "❤️"},
      "card.Tapir1": {"emoji": "🐖", "tint": "#4A4652",
                      "band": {"from": 0.5, "to": 0.8, "paint": "#E8E4DE"}},
      "treasure.Pillow": {"drawn": "pillow"}
    }
  })");
}

// The table is turned back into text first, so the reader goes through its whole path from text to
// fields.
TEST(PictureTableTest, ReadsEveryField) {
  const engine::PictureTable table = engine::readPictureTable(smallTable().dump(), "p.json");
  EXPECT_EQ(table.cell, 64);
  ASSERT_EQ(table.pictures.size(), 5u);
  const auto& dog = table.pictures[0];
  EXPECT_EQ(dog.name, "card.Dog1") << "table order is kept: it decides the atlas cells";
  EXPECT_EQ(dog.codePoint, U'\U0001F415');
  EXPECT_EQ(dog.badge, 1);
  // Fields left out of an entry take their defaults: no crown, no hue.
  EXPECT_FALSE(dog.crown);
  EXPECT_FALSE(dog.hue.has_value());
  const auto& sheep = table.pictures[1];
  EXPECT_TRUE(sheep.crown);
  // 0 stands for no badge and comes from leaving the field out. Writing 0 in the file is a
  // mistake, as a case further down shows.
  EXPECT_EQ(sheep.badge, 0);
  ASSERT_TRUE(sheep.hue.has_value());
  EXPECT_FLOAT_EQ(*sheep.hue, 40.f);
  ASSERT_TRUE(sheep.tint.has_value());
  EXPECT_EQ(*sheep.tint, engine::Color::hex(0xFF8000));
  EXPECT_EQ(table.pictures[2].codePoint, U'\u2764') << "the variation selector is skipped";
  const auto& tapir = table.pictures[3];
  ASSERT_TRUE(tapir.band.has_value());
  EXPECT_FLOAT_EQ(tapir.band->from, 0.5f);
  EXPECT_FLOAT_EQ(tapir.band->to, 0.8f);
  EXPECT_EQ(tapir.band->paint, engine::Color::hex(0xE8E4DE));
  // A drawn picture has no character, so its code point stays 0. An entry has one source or the
  // other, and giving both is refused.
  EXPECT_EQ(table.pictures[4].drawn, "pillow");
  EXPECT_EQ(table.pictures[4].codePoint, 0u);
}

// The path is relative, so the test has to run from the directory that holds data.
TEST(PictureTableTest, TheShippedTableReads) {
  std::ifstream in("data/pictures.json");
  std::stringstream text;
  text << in.rdbuf();
  const engine::PictureTable table = engine::readPictureTable(text.str(), "data/pictures.json");
  EXPECT_EQ(table.cell, 128);
  EXPECT_GT(table.pictures.size(), 100u);
  for (const auto& p : table.pictures) EXPECT_TRUE(p.codePoint != 0 || !p.drawn.empty()) << p.name;
}

// Each case makes one change to a fresh valid table and expects a DataFileError that points at
// exactly that place.
TEST(PictureTableTest, EveryMistakeNamesTheFilePictureAndField) {
  struct Case {
    const char* what;
    std::function<void(Json&)> change;  // applied to smallTable()
    // The record is empty when the mistake is at the top level, and the field is empty when the
    // entry as a whole is wrong. The problem is a fragment to look for in the message, not the
    // full text.
    std::string record, field, problem;
  };
  // Returns a reference into the table passed in, so that assigning through it edits that table
  // and not a copy.
  auto dog = [](Json& t) -> Json& { return t["pictures"]["card.Dog1"]; };
  // The first value is one more than a 32-bit int can hold. The message must quote it as written,
  // so the range has to be checked before the number is narrowed.
  const std::vector<Case> cases = {
      {"cell past a 32-bit int", [](Json& t) { t["cell"] = 2147483648LL; }, "", "cell",
       "from 16 to 512, got 2147483648"},
      {"cell too large", [](Json& t) { t["cell"] = 100000; }, "", "cell", "got 100000"},
      {"cell zero", [](Json& t) { t["cell"] = 0; }, "", "cell", "got 0"},
      {"cell negative", [](Json& t) { t["cell"] = -5; }, "", "cell", "got -5"},
      {"cell fractional", [](Json& t) { t["cell"] = 64.5; }, "", "cell", "whole number"},
      {"cell a string", [](Json& t) { t["cell"] = "64"; }, "", "cell", "whole number"},
      {"sheet too tall",
       [](Json& t) {
         // 512 is an allowed cell size, so it is the number of pictures that fails here: 32 rows
         // of 512 pixels already reach 16384, and 605 pictures need more rows than that.
         t["cell"] = 512;
         for (int i = 0; i < 600; ++i) t["pictures"]["p" + std::to_string(i)] = {{"emoji", "🐕"}};
       },
       "", "cell", "taller than 16384"},
      {"no pictures", [](Json& t) { t.erase("pictures"); }, "", "pictures", "is missing"},
      {"pictures a list", [](Json& t) { t["pictures"] = Json::array(); }, "", "pictures",
       "must be an object"},
      {"unknown top-level member", [](Json& t) { t["cells"] = 64; }, "", "cells",
       "unknown top-level member"},
      {"empty picture name",
       [](Json& t) {
         // With an empty name there is no picture to point at, so the error names the pictures
         // member instead.
         t["pictures"][""] = {{"emoji", "🐕"}};
       },
       "", "pictures", "empty name"},
      {"entry not an object", [&](Json& t) { dog(t) = "🐕"; }, "picture \"card.Dog1\"", "",
       "must be an object"},
      {"unknown field", [&](Json& t) { dog(t)["tnit"] = "#FFFFFF"; }, "picture \"card.Dog1\"",
       "tnit", "unknown field"},
      {"no emoji", [&](Json& t) { dog(t).erase("emoji"); }, "picture \"card.Dog1\"", "emoji",
       "is missing"},
      {"emoji a number", [&](Json& t) { dog(t)["emoji"] = 5; }, "picture \"card.Dog1\"", "emoji",
       "must be a string"},
      {"emoji empty", [&](Json& t) { dog(t)["emoji"] = ""; }, "picture \"card.Dog1\"", "emoji",
       "must hold a character"},
      {"emoji only a selector", [&](Json& t) { dog(t)["emoji"] = "\uFE0F"; },
       "picture \"card.Dog1\"", "emoji", "must hold a character"},
      {"hue a string", [&](Json& t) { dog(t)["hue"] = "red"; }, "picture \"card.Dog1\"", "hue",
       "must be a number"},
      {"hue out of range", [&](Json& t) { dog(t)["hue"] = 720; }, "picture \"card.Dog1\"", "hue",
       "between -360 and 360"},
      {"tint not hex", [&](Json& t) { dog(t)["tint"] = "#GGGGGG"; }, "picture \"card.Dog1\"",
       "tint", "\"#RRGGBB\", got \"#GGGGGG\""},
      {"tint too short", [&](Json& t) { dog(t)["tint"] = "#FFF"; }, "picture \"card.Dog1\"", "tint",
       "got \"#FFF\""},
      {"tint a number", [&](Json& t) { dog(t)["tint"] = 16777215; }, "picture \"card.Dog1\"",
       "tint", "\"#RRGGBB\""},
      {"badge 99", [&](Json& t) { dog(t)["badge"] = 99; }, "picture \"card.Dog1\"", "badge",
       "from 1 to 4, got 99"},
      {"badge 0", [&](Json& t) { dog(t)["badge"] = 0; }, "picture \"card.Dog1\"", "badge", "got 0"},
      {"badge fractional", [&](Json& t) { dog(t)["badge"] = 1.5; }, "picture \"card.Dog1\"",
       "badge", "from 1 to 4"},
      {"crown a string", [&](Json& t) { dog(t)["crown"] = "yes"; }, "picture \"card.Dog1\"",
       "crown", "true or false"},
      {"band backwards",
       [&](Json& t) {
         // A mistake inside the band is reported under the field "band", not under the member that
         // is wrong.
         dog(t)["band"] = {{"from", 0.8}, {"to", 0.2}, {"paint", "#FFFFFF"}};
       },
       "picture \"card.Dog1\"", "band", "from < to"},
      {"band without paint",
       [&](Json& t) {
         dog(t)["band"] = {{"from", 0.1}, {"to", 0.2}};
       },
       "picture \"card.Dog1\"", "band", "\"paint\""},
      {"band paint not hex",
       [&](Json& t) {
         dog(t)["band"] = {{"from", 0.1}, {"to", 0.2}, {"paint", "white"}};
       },
       "picture \"card.Dog1\"", "band", "got \"white\""},
      {"drawn unknown",
       [&](Json& t) {
         // Adds a new entry, so the error must name "x" and not one of the pictures that were
         // there before.
         t["pictures"]["x"] = {{"drawn", "sofa"}};
       },
       "picture \"x\"", "drawn", "must name a drawn picture"},
      {"drawn and an emoji", [&](Json& t) { dog(t)["drawn"] = "pillow"; }, "picture \"card.Dog1\"",
       "drawn", "not both"},
  };
  // The unchanged table must read without error; otherwise the cases below could fail for a reason
  // that has nothing to do with their change.
  ASSERT_NO_THROW(engine::readPictureTable(smallTable().dump(), "p.json"));
  for (const Case& c : cases) {
    Json table = smallTable();
    c.change(table);
    try {
      engine::readPictureTable(table.dump(), "p.json");
      // Reached when nothing was thrown. It records the failure and lets the loop go on, so one
      // run shows every case that is wrongly accepted. An exception of another type is not caught
      // here and fails the test.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const engine::DataFileError& e) {
      EXPECT_EQ(e.file(), "p.json") << c.what;
      EXPECT_EQ(e.record(), c.record) << c.what << ": " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      const std::string text = e.what();
      // Finding the text at position 0 means that the message starts with the file's name.
      EXPECT_EQ(text.rfind("p.json: ", 0), 0u) << text;
      EXPECT_NE(text.find(c.problem), std::string::npos) << c.what << ": " << text;
      // Where both are known they must stand together in the message, for example: picture
      // "card.Dog1", field "hue": and then the problem. Cases that lack one of them skip this
      // check.
      if (!c.record.empty() && !c.field.empty()) {
        EXPECT_NE(text.find(c.record + ", field \"" + c.field + "\": "), std::string::npos) << text;
      }
    }
  }
}

// These texts are written by hand because most of them are not valid JSON and could not be made by
// changing smallTable. The error must still name the picture and field reached, although the text
// never became a whole table.
TEST(PictureTableTest, BrokenTextIsPlacedByLineAndColumn) {
  struct Case {
    const char* what;
    std::string text;
    std::string record, field, message;
  };
  // Deep enough to exhaust the stack of a reader that calls itself for each level, so the nesting
  // has to be refused early, at the limit of 8.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::vector<Case> cases = {
      {"nested 200000 deep",
       "{\"pictures\": {\"card.Dog1\": {\"emoji\": \"x\", \"hue\": " + deep + "}}}",
       "picture \"card.Dog1\"", "hue", "nests deeper than 8 levels (line 1, column "},
      {"number past a double", "{\"pictures\": {\"a\": {\"emoji\": \"x\",\n \"hue\": 1e400}}}",
       "picture \"a\"", "hue", "the number 1e400 is out of range (line 2, column 9)"},
      // The place named is the field after which the parser stopped.
      {"missing comma", "{\"pictures\": {\"a\": {\"emoji\": \"x\"\n \"badge\": 1}}}",
       "picture \"a\"", "emoji", "is not valid JSON: "},
      {"cut short", "{\"cell\": 64, \"pictures\": {", "", "pictures", "(line 1, column 27)"},
      {"not an object", "[1, 2]", "", "", "must hold an object"},
  };
  for (const Case& c : cases) {
    try {
      engine::readPictureTable(c.text, "p.json");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const engine::DataFileError& e) {
      EXPECT_EQ(e.record(), c.record) << c.what << ": " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.what << ": " << e.what();
      // The JSON library starts its own messages with this tag. The reader must put the cause in
      // its own words or strip the tag, so that it does not reach whoever edits the table.
      EXPECT_EQ(std::string(e.what()).find("[json.exception"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
