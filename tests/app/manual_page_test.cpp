// The manual page says what `velmora --help` says: the same flags, the same scenes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"
#include "engine/engine.h"
#include "scenes/scenes.h"
#include "support/game_fixture.h"

namespace {

std::string manualPage() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/packaging/velmora.6.in");
  std::stringstream text;
  text << in.rdbuf();
  // roff writes a hyphen of a flag as \-.
  return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

// The scene names in the words after a mention of --scene, up to the end of its entry.
std::set<std::string> scenesNamed(const std::string& text, const std::string& entryEnd) {
  const size_t at = text.find("--scene");
  if (at == std::string::npos) return {};
  const std::string entry = text.substr(at, text.find(entryEnd, at + 1) - at);
  return matches(entry, std::regex(R"(\b([A-Z][A-Za-z]+(Scene)?)\b)"));
}

class ManualPageTest : public testing_support::GameFixture {};

TEST_F(ManualPageTest, ListsEveryFlagAndSceneOfTheUsageText) {
  const std::string usage = app::usageText();
  const std::string manual = manualPage();
  ASSERT_FALSE(manual.empty()) << "packaging/velmora.6.in could not be read";
  const std::regex flag(R"((--[a-z][a-z-]*[a-z]))");
  const std::set<std::string> usageFlags = matches(usage, flag);
  EXPECT_GE(usageFlags.size(), 14u) << "the flags were not found";
  EXPECT_EQ(matches(manual, flag), usageFlags);

  std::set<std::string> usageScenes = scenesNamed(usage, "\n  --");
  usageScenes.erase("NAME");
  std::set<std::string> manualScenes = scenesNamed(manual, ".TP");
  manualScenes.erase("NAME");
  manualScenes.erase("Start");
  EXPECT_EQ(manualScenes, usageScenes);
  // And the usage text names scenes the program has.
  engine::Engine engine;
  scenes::registerAll(engine, context());
  for (const std::string& name : usageScenes) EXPECT_TRUE(engine.hasScene(name)) << name;
  EXPECT_GE(usageScenes.size(), 7u);
}

}  // namespace
