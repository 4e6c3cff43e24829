/*
 * Converts actions to single lines of text and back. Writing puts the action's name first and then
 * its fields; reading splits the line into words, finds the name in the same table, and uses its
 * position there as the variant index that selects how the arguments are read. The name table must
 * therefore keep the order of the Action variant, and the order in which fields are written must
 * match the word positions read back. A line that cannot be read gives nullopt, with a reason if
 * the caller asked for one.
 */
#include "play/action.h"

#include "play/number_text.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace play {

namespace {

using Mode = SaveData::Mode;

// The names in the order of the Action variant; a log stores these.
constexpr std::array<std::string_view, std::variant_size_v<Action>> kNameArray = {
    "PlayCard",
    "OpenDeckList",
    "CloseDeckList",
    "OpenTreasureList",
    "CloseTreasureList",
    "TakeReward",
    "SkipReward",
    "ToggleSuspend",
    "BuyOffer",
    "UpgradeCard",
    "DeleteCard",
    "LeaveShop",
    "ContinueAfterAdvert",
    "DoubleRubies",
    "Restart",
    "BackToTitle",
    "CloseAdvert",
    "OpenModes",
    "CloseModes",
    "ChooseMode",
    "ResumeRun",
    "AdvanceTalk",
    "AnswerTalk",
    "FinishEnding",
    "BuyRelease",
    "PauseBattle",
    "ResumeBattle",
    "Press"};
// Finds blanks only: names in the wrong order still compile, so a new name must stand at the same
// position as its type in Action. The text may differ from the type's name, as "OpenDeckList" does
// for OpenDeck, and changing it makes logs already written unreadable.
constexpr bool everyActionNamed() {
  for (std::string_view name : kNameArray) {
    if (name.empty()) return false;
  }
  return true;
}
// A kind added to the variant without a name here leaves an empty name at the end.
static_assert(everyActionNamed(), "every action needs a name in kNameArray");
// A vector copy of the array, so that actionNames can hand out a reference to it. It is filled
// during start-up, so static initialisers in other files must not depend on it.
const std::vector<std::string_view> kNames(kNameArray.begin(), kNameArray.end());

// Used in both directions, by modeName for writing and by parseAction for reading. A mode without
// an entry is written as "Normal" and so reads back as Mode::Normal.
const std::pair<Mode, std::string_view> kModes[] = {{Mode::Normal, "Normal"},
                                                    {Mode::Hard, "Hard"},
                                                    {Mode::NormalNoPower, "NormalNoPower"},
                                                    {Mode::HardNoPower, "HardNoPower"}};

std::string_view modeName(Mode mode) {
  for (const auto& [m, name] : kModes) {
    if (m == mode) return name;
  }
  return "Normal";
}

// Runs of spaces and tabs count as one separator, so "TakeReward   2" gives two words. The results
// are views into `line`: they must not outlive it, and the Press case of parseAction subtracts
// their addresses from its start.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    // Blanks at the end of the line leave j equal to i, and no empty word is added.
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool readInt(std::string_view word, int& out) {
  auto result = std::from_chars(word.data(), word.data() + word.size(), out);
  // from_chars succeeds on a leading number and stops there, so "3x" is refused only by the check
  // that the whole word was used. A value too large for int fails through `ec`.
  return result.ec == std::errc() && result.ptr == word.data() + word.size();
}

// A plain function for each type, so its address can be stored in parseAction's table of kinds
// without fields.
template <class T>
Action fieldless() {
  return T{};
}

}  // namespace

const std::vector<std::string_view>& actionNames() { return kNames; }

std::string_view nameOf(const Action& action) { return kNames[action.index()]; }

std::string toText(const Action& action) {
  std::string out(nameOf(action));
  auto arg = [&out](const std::string& s) {
    out += ' ';
    out += s;
  };
  // A kind that matches no branch has no fields and is written as its name alone. PlayCard{1,
  // -2.5, 3.25} becomes "PlayCard 1 -2.5 3.25".
  if (const auto* a = std::get_if<PlayCard>(&action)) {
    arg(std::to_string(a->slot));
    arg(decimalText(a->x));
    arg(decimalText(a->y));
  } else if (const auto* a = std::get_if<TakeReward>(&action)) {
    arg(std::to_string(a->index));
  } else if (const auto* a = std::get_if<BuyOffer>(&action)) {
    arg(std::to_string(a->index));
  } else if (const auto* a = std::get_if<UpgradeCard>(&action)) {
    arg(std::to_string(a->deckIndex));
  } else if (const auto* a = std::get_if<DeleteCard>(&action)) {
    arg(std::to_string(a->deckIndex));
  } else if (const auto* a = std::get_if<AnswerTalk>(&action)) {
    arg(std::to_string(a->index));
  } else if (const auto* a = std::get_if<ChooseMode>(&action)) {
    arg(std::string(modeName(a->mode)));
  } else if (const auto* a = std::get_if<BuyRelease>(&action)) {
    arg(std::to_string(a->tier));
    arg(std::to_string(a->item));
  } else if (const auto* a = std::get_if<Press>(&action)) {
    arg(a->button);
  }
  return out;
}

std::optional<Action> parseAction(std::string_view line, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<Action> {
    // Written only on failure; after a successful parse `error` still holds whatever the caller
    // had in it.
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const std::vector<std::string_view> w = words(line);
  if (w.empty()) return fail("no action");
  // One past the last index stands for "not found".
  size_t kind = kNames.size();
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == w[0]) kind = i;
  }
  if (kind == kNames.size()) return fail("unknown action \"" + std::string(w[0]) + "\"");
  const std::string name(w[0]);
  // The name itself is not counted, and `w` is known to hold at least that, so the subtraction
  // cannot wrap.
  auto wantArgs = [&](size_t n) {
    if (w.size() - 1 == n) return true;
    if (error)
      *error = name + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", not " +
               std::to_string(w.size() - 1);
    return false;
  };
  auto intArg = [&](size_t i, int& out) {
    // Negative numbers are refused, but there is no upper limit: whether the slot, offer or card
    // exists is not checked here.
    if (readInt(w[i], out) && out >= 0) return true;
    if (error) *error = name + ": \"" + std::string(w[i]) + "\" is not an index";
    return false;
  };
  Action action;
  // The labels are computed from the variant's types at compile time, so they follow any
  // reordering of Action; the name table has to be reordered by hand.
  switch (kind) {
    case kindOf<PlayCard>(): {
      PlayCard a;
      // The count must be checked first: intArg and readDecimal index into `w`, and the
      // short-circuit keeps them from reaching past its end.
      if (!wantArgs(3) || !intArg(1, a.slot)) return std::nullopt;
      if (!readDecimal(w[2], a.x) || !readDecimal(w[3], a.y))
        return fail(name + ": the point must be two numbers");
      return a;
    }
    case kindOf<TakeReward>(): {
      TakeReward a;
      if (!wantArgs(1) || !intArg(1, a.index)) return std::nullopt;
      return a;
    }
    case kindOf<BuyOffer>(): {
      BuyOffer a;
      if (!wantArgs(1) || !intArg(1, a.index)) return std::nullopt;
      return a;
    }
    case kindOf<UpgradeCard>(): {
      UpgradeCard a;
      if (!wantArgs(1) || !intArg(1, a.deckIndex)) return std::nullopt;
      return a;
    }
    case kindOf<DeleteCard>(): {
      DeleteCard a;
      if (!wantArgs(1) || !intArg(1, a.deckIndex)) return std::nullopt;
      return a;
    }
    case kindOf<AnswerTalk>(): {
      AnswerTalk a;
      if (!wantArgs(1) || !intArg(1, a.index)) return std::nullopt;
      // intArg has already refused negatives, so only the upper end is left to test.
      if (a.index > 1) return fail(name + ": the answer is 0 or 1");
      return a;
    }
    case kindOf<ChooseMode>(): {
      if (!wantArgs(1)) return std::nullopt;
      for (const auto& [m, modeText] : kModes) {
        // The match is exact, including upper and lower case.
        if (modeText == w[1]) return ChooseMode{m};
      }
      return fail(name + ": unknown mode \"" + std::string(w[1]) + "\"");
    }
    case kindOf<BuyRelease>(): {
      BuyRelease a;
      if (!wantArgs(2) || !intArg(1, a.tier) || !intArg(2, a.item)) return std::nullopt;
      return a;
    }
    case kindOf<Press>(): {
      // The button's path is the rest of the line: an object's name may hold spaces.
      if (w.size() < 2) return fail(name + " takes the button's path");
      // Cutting from the first byte of the second word to the last byte of the final one keeps the
      // blanks between words as written, while those around the path are dropped.
      const size_t from = static_cast<size_t>(w[1].data() - line.data());
      const size_t to = static_cast<size_t>(w.back().data() + w.back().size() - line.data());
      return Press{std::string(line.substr(from, to - from))};
    }
    default:
      break;
  }
  if (!wantArgs(0)) return std::nullopt;
  // The remaining kinds carry nothing: build the alternative of that index.
  static const std::vector<Action (*)()> kEmpty = [] {
    // Built once, on the first call that gets this far. Kinds with fields keep a null entry,
    // having returned from the switch above. A new kind without fields must be added here, or its
    // name is recognised and yet reported as unknown below.
    std::vector<Action (*)()> v(kNames.size(), nullptr);
    v[kindOf<OpenDeck>()] = fieldless<OpenDeck>;
    v[kindOf<CloseDeck>()] = fieldless<CloseDeck>;
    v[kindOf<OpenTreasures>()] = fieldless<OpenTreasures>;
    v[kindOf<CloseTreasures>()] = fieldless<CloseTreasures>;
    v[kindOf<SkipReward>()] = fieldless<SkipReward>;
    v[kindOf<ToggleSuspend>()] = fieldless<ToggleSuspend>;
    v[kindOf<LeaveShop>()] = fieldless<LeaveShop>;
    v[kindOf<ContinueAfterAdvert>()] = fieldless<ContinueAfterAdvert>;
    v[kindOf<DoubleRubies>()] = fieldless<DoubleRubies>;
    v[kindOf<Restart>()] = fieldless<Restart>;
    v[kindOf<BackToTitle>()] = fieldless<BackToTitle>;
    v[kindOf<CloseAdvert>()] = fieldless<CloseAdvert>;
    v[kindOf<OpenModes>()] = fieldless<OpenModes>;
    v[kindOf<CloseModes>()] = fieldless<CloseModes>;
    v[kindOf<ResumeRun>()] = fieldless<ResumeRun>;
    v[kindOf<AdvanceTalk>()] = fieldless<AdvanceTalk>;
    v[kindOf<FinishEnding>()] = fieldless<FinishEnding>;
    v[kindOf<PauseBattle>()] = fieldless<PauseBattle>;
    v[kindOf<ResumeBattle>()] = fieldless<ResumeBattle>;
    return v;
  }();
  // The entry is null only for a kind that has neither a case above nor a line in the table.
  if (auto* make = kEmpty[kind]) return make();
  return fail("unknown action \"" + name + "\"");
}

}  // namespace play
