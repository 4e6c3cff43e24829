/*
 * Checks the catalog tables and the program's refusal to start on bad data files. The width and
 * alignment tests call the table functions directly; the others run the built program through a
 * shell and judge it by exit code and printed text. The failure tests write altered copies of the
 * shipped data into a temporary root, hand it over in VELMORA_ROOT and expect exit code 1. The
 * tests must run from the folder that holds data/, because a shipped file is copied by relative
 * path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/catalog_listing.h"
#include "core/card_catalog.h"
#include "core/catalog_json.h"
#include "engine/device.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

/// The program built with these tests: $VELMORA_BINARY, else the one beside the test binary.
std::string binary() {
  // An empty variable counts as unset.
  if (const char* b = std::getenv("VELMORA_BINARY"); b && *b) return b;
  std::error_code ec;
  // The error_code overload keeps a failed link read from throwing; the last resort is then a path
  // relative to the working directory.
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "velmora";
  return !ec && std::filesystem::exists(beside) ? beside.string() : "build/asan/velmora";
}

/// Runs the program with `args`; returns the exit code and fills `output` (stdout + stderr).
int run(const std::string& args, std::string& output, const std::string& env = "") {
  // `env` goes straight in front of the command, so it must end in a space; the shell then sets
  // the variable for this one run only. Arguments are not quoted, so a path with spaces would be
  // split.
  FILE* pipe = ::popen((env + binary() + " " + args + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  output.clear();
  // Reading to end of file before pclose lets the program finish writing, so a listing longer than
  // the buffer arrives whole.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  // An end by signal gives -1, or a code above 128 if the shell reports it, so a crash can't pass
  // for the 0 or 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(CatalogListingTest, WideCharactersTakeTwoColumns) {
  EXPECT_EQ(app::displayWidth("Dog+"), 4u);
  EXPECT_EQ(app::displayWidth("イヌ+"), 5u);
  EXPECT_EQ(app::displayWidth("ヒツジのウーラ"), 14u);
  EXPECT_EQ(app::displayWidth("毒バリア"), 8u);
  EXPECT_EQ(app::displayWidth(""), 0u);
}

TEST(CatalogListingTest, ColumnsLineUpByDisplayWidth) {
  // The widest id, "Sheep", makes the first column five wide, hence the five dashes checked in the
  // rule under the header.
  std::ostringstream out;
  app::printTable(out, {{"id", "name", "cost"}, {"Dog1", "イヌ", "2"}, {"Sheep", "Ula", "0"}});
  const auto rows = lines(out.str());
  ASSERT_EQ(rows.size(), 4u);
  // The third column starts at the same display column on every line.
  auto startOfLast = [](const std::string& row) {
    // Measures up to and including the last space, which works only while the last cell holds no
    // space and has no padding after it.
    return app::displayWidth(row.substr(0, row.find_last_of(' ') + 1));
  };
  EXPECT_EQ(startOfLast(rows[0]), startOfLast(rows[2]));
  EXPECT_EQ(startOfLast(rows[2]), startOfLast(rows[3]));
  EXPECT_EQ(rows[1].substr(0, 5), "-----");
}

TEST(CatalogListingTest, ListsEveryRecordInTheChosenLanguage) {
  std::string out;
  ASSERT_EQ(run("--list-cards --lang ja", out), 0) << out;
  auto rows = lines(out);
  // The two extra rows are the header and the rule under it, which is why the loop below starts at
  // 2.
  ASSERT_EQ(rows.size(), 2u + kCardIdCount);
  EXPECT_NE(rows[0].find("upgrade"), std::string::npos);
  EXPECT_NE(out.find("イヌ+"), std::string::npos);
  EXPECT_NE(out.find("Dog2"), std::string::npos);
  const size_t width = app::displayWidth(rows[0].substr(0, rows[0].find("name")));
  for (size_t i = 2; i < rows.size(); ++i) {
    // The name column starts where the header says, whatever the width of the id.
    const std::string& row = rows[i];
    // Relies on ids without spaces: the first space ends the id, and the next other character
    // starts the name.
    const size_t idEnd = row.find(' ');
    const size_t nameStart = row.find_first_not_of(' ', idEnd);
    EXPECT_EQ(app::displayWidth(row.substr(0, nameStart)), width) << row;
  }
  ASSERT_EQ(run("--list-treasures --lang en", out), 0) << out;
  rows = lines(out);
  ASSERT_EQ(rows.size(), 2u + kTreasureIdCount);
  EXPECT_NE(out.find("Peach"), std::string::npos);
  EXPECT_NE(out.find("max HP rises by 25"), std::string::npos);
}

TEST(CatalogListingTest, ABrokenCatalogStopsTheProgram) {
  TempDir root;
  std::filesystem::create_directories(root.path() / "data");
  auto cards = nlohmann::json::parse(catalog::readCatalogFile("data/cards.json"));
  // Records count from 0, so index 2 is the "record 2 (Dog2)" of the message; 99 lies outside the
  // allowed 0 to 30.
  cards["cards"][2]["cost"] = 99;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program reads it.
  std::ofstream(root.file("data/cards.json")) << cards.dump();
  std::filesystem::copy_file("data/treasures.json", root.file("data/treasures.json"));
  TempDir profile;
  const std::string env = "VELMORA_ROOT=" + root.path().string() + " ";
  std::string out;
  EXPECT_EQ(run("--headless --frames 1 --data-dir " + profile.path().string(), out, env), 1);
  EXPECT_NE(
      out.find(
          "data/cards.json: record 2 (Dog2), field \"cost\": must be between 0 and 30, got 99"),
      std::string::npos)
      << out;
  EXPECT_FALSE(std::filesystem::exists(profile.file("velmora.sqlite3")))
      << "the profile is not touched by a program that refuses to start";
  // The listing must refuse the same catalog, not print a table with the bad cost.
  EXPECT_EQ(run("--list-cards", out, env), 1);
  EXPECT_NE(out.find("field \"cost\""), std::string::npos) << out;
}

TEST(CatalogListingTest, BrokenDataFilesStopTheProgramWithTheirPlace) {
  // Each case changes one shipped file; the program exits 1 naming the file, record and field,
  // where it used to crash, hang, throw a bare parser message or start with blank pictures.
  struct Case {
    const char* what;
    // The file that gets changed, not always the one the message names: removing a picture from
    // pictures.json is reported against the card that uses it.
    const char* file;
    std::function<void(std::string&)> change;
    std::string message;
  };
  auto replace = [](const std::string& from, const std::string& to) {
    // Copies both strings, as the temporaries passed in are gone when the change runs. Only the
    // first match is replaced; a missing one fails the test but leaves just this lambda, so the
    // case still runs on unchanged text.
    return [=](std::string& text) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
  };
  // In the nesting case the file's object, its card array and the record are levels 1 to 3 and
  // "power" is level 4, so five [0] name level 9, the first past the limit of 8. The cell
  // 2147483648 is one more than a 32-bit int holds.
  const std::vector<Case> cases = {
      {"cards nested 200000 deep", "cards.json",
       replace("\"power\": 3", "\"power\": " + std::string(200000, '[') + std::string(200000, ']')),
       "data/cards.json: record 1, field \"power[0][0][0][0][0]\": nests deeper than 8 levels"},
      {"a number past a double", "cards.json", replace("\"power\": 3", "\"power\": 1e400"),
       "data/cards.json: record 1, field \"power\": the number 1e400 is out of range (line "},
      {"a cell past a 32-bit int", "pictures.json",
       replace("\"cell\": 128", "\"cell\": 2147483648"),
       "data/pictures.json: field \"cell\": must be a whole number of pixels from 16 to 512"},
      {"a cell of no pixels", "pictures.json", replace("\"cell\": 128", "\"cell\": 0"),
       "data/pictures.json: field \"cell\""},
      {"badge 99", "pictures.json", replace("\"badge\": 2", "\"badge\": 99"),
       "data/pictures.json: picture \"card.Dog2\", field \"badge\": must be a rank from 1 to 4"},
      {"a tint that is not hex", "pictures.json",
       replace("\"emoji\": \"👦\"", "\"emoji\": \"👦\", \"tint\": \"#GGGGGG\""),
       "data/pictures.json: picture \"card.Player\", field \"tint\""},
      {"a removed picture", "pictures.json",
       replace("\"card.Dog2\": {\n   \"emoji\": \"🐕\",\n   \"badge\": 2\n  },", ""),
       "data/cards.json: record 2 (Dog2), field \"sprite\": names the picture \"card.Dog2\""},
      {"an event the talk does not know", "script.json",
       replace("\"onEnd\": \"summonSheep\"", "\"onEnd\": \"summonSheeep\""),
       "data/script.json: conversation \"tutorial2Remake\", field \"onEnd\": \"summonSheeep\" is "
       "not one of"},
      {"an answer into no conversation", "script.json",
       replace("\"next\": \"tutorial2Known\"", "\"next\": \"tutorial2Knows\""),
       "data/script.json: conversation \"tutorial2\", field \"choices[1].next\": names no "
       "conversation: \"tutorial2Knows\""},
  };
  for (const Case& c : cases) {
    TempDir root;
    std::filesystem::create_directories(root.path() / "data");
    for (const char* f : {"cards.json", "treasures.json", "pictures.json", "script.json"}) {
      std::string text = catalog::readCatalogFile(std::string("data/") + f);
      // Edits the raw text because a parsed JSON tree could not carry a number such as 1e400. The
      // other three files stay as shipped, so the change alone causes the refusal.
      if (std::string(f) == c.file) c.change(text);
      std::ofstream(root.file(std::string("data/") + f), std::ios::binary) << text;
    }
    TempDir profile;
    const std::string env = "VELMORA_ROOT=" + root.path().string() + " ";
    std::string out;
    EXPECT_EQ(run("--headless --frames 1 --data-dir " + profile.path().string(), out, env), 1)
        << c.what << ": " << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
  }
}

}  // namespace
