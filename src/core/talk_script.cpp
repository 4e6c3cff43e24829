/*
 * Reads the talk script from JSON into conversations and checks it thoroughly before anyone can
 * play it. Control runs from the file through the JSON parser to one reader per conversation,
 * which in turn reads its lines and answers. Checks that need the whole script, such as references
 * between conversations, come after all of them are read. Mistakes are reported with places
 * counted from 1, as a writer would count them. Once loaded, conversations are looked up by name,
 * and the run number is put into a text separately.
 */
#include "core/talk_script.h"

#include <map>
#include <set>

#include "core/catalog_error.h"
#include "core/catalog_json.h"
#include "engine/data_file.h"

namespace {

const std::vector<std::string> kConversationFields = {
    "name", "speaker", "picture", "still", "lines", "choices", "then", "onStart", "onEnd"};
const std::vector<std::string> kLineFields = {"ja", "en", "picture", "onShow"};
const std::vector<std::string> kChoiceFields = {"ja", "en", "next"};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Names are what code and other conversations refer to: letters and digits only, so a stray
// space or a typing slip cannot make two names that look the same.
bool isPlainName(const std::string& name) {
  // The ranges are spelled out so that the result does not depend on the locale; accented letters,
  // spaces and underscores are all refused. The empty name passes this loop and is caught by the
  // last line.
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) return false;
  }
  return !name.empty();
}

// Braces in a line are placeholders; the only one is the run number.
void checkPlaceholders(catalog::RecordReader& line, const char* field, const std::string& text) {
  const std::string_view placeholder = TalkScript::kRunNumber;
  // Every brace must be the start of a whole placeholder, so a lone closing brace fails as well.
  for (size_t at = text.find_first_of("{}"); at != std::string::npos;
       at = text.find_first_of("{}", at + 1)) {
    if (text.compare(at, placeholder.size(), placeholder) != 0) {
      line.fail(field, "holds a brace that is not " + std::string(placeholder));
    }
    // Steps onto the placeholder's own closing brace, so that the search goes on behind it and
    // does not report it as stray. In "Run {runNumber}!" the brace is at 4, the placeholder is 11
    // long, at becomes 14 and the next search starts at 15.
    at += placeholder.size() - 1;
  }
}

// Index 0 is Japanese and index 1 English. The braces evaluate in order, so Japanese is read
// first.
std::array<std::string, 2> readPair(catalog::RecordReader& r) {
  std::array<std::string, 2> pair{r.text("ja", true), r.text("en", true)};
  checkPlaceholders(r, "ja", pair[0]);
  checkPlaceholders(r, "en", pair[1]);
  return pair;
}

// The cast works only while eventNames() lists the names in the order of TalkEvent. The fallback 0
// is None, for a conversation or line that sets nothing off.
TalkEvent readEvent(catalog::RecordReader& r, const char* field) {
  return static_cast<TalkEvent>(r.choice(field, false, 0, TalkScript::eventNames()));
}

// An array member of a conversation, each element read by `read` with its own label.
template <class Read>
void forEachElement(catalog::RecordReader& conversation, const nlohmann::json& object,
                    const char* field, const std::string& file, const char* elementWord,
                    Read read) {
  // at() throws a plain JSON exception when the member is missing, so callers test has() first to
  // keep the error in the catalog's own form.
  const auto& array = object.at(field);
  if (!array.is_array() || array.empty()) {
    conversation.fail(field, "must be a non-empty array");
  }
  for (size_t i = 0; i < array.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    if (!array[i].is_object()) {
      conversation.fail(std::string(field) + "[" + number + "]", "must be an object");
    }
    catalog::RecordReader element(array[i], file, static_cast<int>(i));
    element.setLabel(conversation.label() + ", " + elementWord + " " + number);
    read(element);
  }
}

// Reads one conversation and checks all that can be judged without knowing the others. The name
// comes first, because later errors are labelled with it; until it is known to be plain, the label
// is the conversation's number.
Conversation readConversation(const nlohmann::json& object, const std::string& file, int index) {
  if (!object.is_object()) {
    throw CatalogError(file, "conversation " + std::to_string(index + 1), "", "must be an object");
  }
  catalog::RecordReader r(object, file, index);
  r.setLabel("conversation " + std::to_string(index + 1));
  Conversation c;
  c.name = r.text("name", true);
  if (!isPlainName(c.name))
    r.fail("name", "must be letters and digits only, got " + inQuotes(c.name));
  r.setLabel("conversation " + inQuotes(c.name));
  // Comes after the relabelling, so a misspelt field is reported under the conversation's name.
  r.rejectUnknown(kConversationFields);
  // Like the events, speakers and pictures are cast from their position in the name list, so those
  // lists must follow their enums.
  c.speaker = static_cast<Speaker>(r.choice("speaker", true, 0, TalkScript::speakerNames()));
  c.picture = static_cast<TalkPicture>(r.choice("picture", false, 0, TalkScript::pictureNames()));
  c.still = r.flag("still", false, false);
  c.then = r.text("then", false);
  c.onStart = readEvent(r, "onStart");
  c.onEnd = readEvent(r, "onEnd");
  if (!r.has("lines")) r.fail("lines", "is missing");
  forEachElement(r, object, "lines", file, "line", [&](catalog::RecordReader& line) {
    line.rejectUnknown(kLineFields);
    ScriptLine l;
    l.text = readPair(line);
    l.picture =
        static_cast<TalkPicture>(line.choice("picture", false, 0, TalkScript::pictureNames()));
    l.onShow = readEvent(line, "onShow");
    c.lines.push_back(std::move(l));
  });
  if (r.has("choices")) {
    forEachElement(r, object, "choices", file, "choice", [&](catalog::RecordReader& choice) {
      choice.rejectUnknown(kChoiceFields);
      ScriptChoice answer;
      answer.text = readPair(choice);
      answer.next = choice.text("next", true);
      c.choices.push_back(std::move(answer));
    });
    // The bubble has two answer buttons.
    if (c.choices.size() != 2) {
      r.fail("choices", "must hold two answers, got " + std::to_string(c.choices.size()));
    }
  }
  // After the last line the talk either goes on by itself or waits for an answer. Allowing both
  // would leave two ways to continue.
  if (!c.then.empty() && !c.choices.empty()) {
    r.fail("then", "cannot follow a conversation that ends in answers");
  }
  if (!c.then.empty() && c.onEnd != TalkEvent::None) {
    r.fail("onEnd", "belongs to the conversation named in \"then\", where the talk ends");
  }
  return c;
}

// Every name a conversation refers to exists, and no chain of "then" comes back on itself.
void checkReferences(const std::vector<Conversation>& all, const std::string& file) {
  // Holds pointers into `all`, which must not change while this runs. Names have to be unique by
  // now, or a later conversation would replace an earlier one here.
  std::map<std::string, const Conversation*> byName;
  for (const auto& c : all) byName[c.name] = &c;
  auto mustExist = [&](const Conversation& from, const std::string& field, const std::string& to) {
    if (!byName.count(to)) {
      throw CatalogError(file, "conversation " + inQuotes(from.name), field,
                         "names no conversation: " + inQuotes(to));
    }
  };
  // This pass must finish before the next one, which follows "then" with byName.at() and relies on
  // every target being there.
  for (const auto& c : all) {
    if (!c.then.empty()) mustExist(c, "then", c.then);
    for (size_t i = 0; i < c.choices.size(); ++i) {
      mustExist(c, "choices[" + std::to_string(i + 1) + "].next", c.choices[i].next);
    }
  }
  for (const auto& c : all) {
    // Each conversation starts its own walk with its own name already seen. With A leading to B
    // and B back to A, the walk from A adds B, then fails to add A and reports the loop. A
    // conversation naming itself fails at the first step. Only "then" is followed, so answers may
    // lead back to an earlier conversation: there the player has a choice.
    std::set<std::string> seen{c.name};
    for (const Conversation* at = &c; !at->then.empty(); at = byName.at(at->then)) {
      if (!seen.insert(at->then).second) {
        throw CatalogError(file, "conversation " + inQuotes(c.name), "then",
                           "comes back to " + inQuotes(at->then) + ": the talk would never end");
      }
    }
  }
}

}  // namespace

// Positions in this list are the values of TalkEvent. A new event has to be added at the same
// place in both, or scripts would silently set off the wrong one.
const std::vector<std::string>& TalkScript::eventNames() {
  static const std::vector<std::string> kNames = {"none",          "stopMusic", "startBossMusic",
                                                  "summonSheep",   "gameOver",  "pointAtEnemy",
                                                  "pointAtEnergy", "showHand"};
  return kNames;
}

const std::vector<std::string>& TalkScript::speakerNames() {
  static const std::vector<std::string> kNames = {"rabbit", "sheep", "origin", "narrator"};
  return kNames;
}

const std::vector<std::string>& TalkScript::pictureNames() {
  static const std::vector<std::string> kNames = {"unchanged", "twinSister", "origin"};
  return kNames;
}

TalkScript TalkScript::fromFile(const std::string& path, CatalogScope scope) {
  return fromText(catalog::readCatalogFile(path), path, scope);
}

TalkScript TalkScript::fromText(std::string_view text, const std::string& file,
                                CatalogScope scope) {
  // A place inside the file: the conversation by its number, and the field below it.
  auto place = [](const engine::JsonPath& path) {
    engine::JsonPlace out;
    // Too short a path, or one whose second step is not an array index, lies outside any
    // conversation; the place is then left empty and the error names the file alone.
    if (path.size() < 2 || path[1].index < 0) return out;
    out.record = "conversation " + std::to_string(path[1].index + 1);
    // Joins the rest of the path into one field name. The path conversations, 2, lines, 0, ja
    // gives the record "conversation 3" and the field "lines[1].ja".
    for (size_t i = 2; i < path.size(); ++i) {
      if (path[i].index >= 0) {
        out.field += "[" + std::to_string(path[i].index + 1) + "]";
      } else {
        out.field += (out.field.empty() ? "" : ".") + path[i].key;
      }
    }
    return out;
  };
  nlohmann::json root;
  try {
    root = engine::parseDataJson<nlohmann::json>(text, file, place);
  } catch (const engine::DataFileError& e) {
    // Rethrown as CatalogError, so callers meet syntax errors and content errors as the same type.
    throw CatalogError(e.file(), e.record(), e.field(), e.problem());
  }
  if (!root.is_object() || root.size() != 1 || !root.contains("conversations") ||
      !root["conversations"].is_array()) {
    throw CatalogError(file, "", "",
                       "must hold an object with one member, the array \"conversations\"");
  }
  TalkScript script;
  std::set<std::string> names;
  const auto& records = root["conversations"];
  for (size_t i = 0; i < records.size(); ++i) {
    Conversation c = readConversation(records[i], file, static_cast<int>(i));
    // Found by number, not by name, since the name is just what two conversations share.
    if (!names.insert(c.name).second) {
      throw CatalogError(file, "conversation " + std::to_string(i + 1), "name",
                         "repeats the name " + inQuotes(c.name));
    }
    script.conversations_.push_back(std::move(c));
  }
  checkReferences(script.conversations_, file);
  // Only a complete catalog must hold the conversations the game starts by name; a partial one may
  // leave them out.
  if (scope == CatalogScope::Complete) {
    for (std::string_view name :
         {conversation::kShopGreetings, conversation::kRubyShopGreeting,
          conversation::kShopFarewell, conversation::kRubyShopFarewell,
          conversation::kTutorialFirstRun, conversation::kTutorialSecondRun,
          conversation::kTutorialThirdRun, conversation::kSheepBattle, conversation::kSheepDefeated,
          conversation::kOriginBattle, conversation::kOriginDefeated, conversation::kFirstFall}) {
      if (!script.find(name)) {
        throw CatalogError(
            file, "", "",
            "has no conversation " + inQuotes(std::string(name)) + ", which the game starts");
      }
    }
  }
  return script;
}

// Compares names exactly, case included. The pointer leads into this script's own list, so it must
// not be used after the script is gone.
const Conversation* TalkScript::find(std::string_view name) const {
  for (const auto& c : conversations_) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string withRunNumber(const std::string& text, int runNumber) {
  const std::string_view placeholder = TalkScript::kRunNumber;
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, from)) {
    // Copies the text between the last placeholder and this one, then the number. For "Run
    // {runNumber}!" and run 3 that is "Run ", then "3"; from moves to 15 and the final append adds
    // "!". A text without a placeholder skips the loop and is copied whole.
    out.append(text, from, at - from);
    out += std::to_string(runNumber);
    from = at + placeholder.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}
