// Every decision a player makes, as a plain value: the interface issues these when tapped, a bot
// issues the same ones, and the action log stores them one per line ("PlayCard 1 -2.5 3.25").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/save_data.h"

namespace play {

// The battle.
/// Plays the card of hand slot `slot` (0-based) with its units or magic at world point (x, y).
struct PlayCard {
  int slot = 0;
  float x = 0, y = 0;
  bool operator==(const PlayCard&) const = default;
};
/// Opens or closes the battle's deck list (the battle waits while it is open).
struct OpenDeck {
  bool operator==(const OpenDeck&) const = default;
};
struct CloseDeck {
  bool operator==(const CloseDeck&) const = default;
};
/// Opens or closes the list of owned treasures (the battle waits while it is open).
struct OpenTreasures {
  bool operator==(const OpenTreasures&) const = default;
};
struct CloseTreasures {
  bool operator==(const CloseTreasures&) const = default;
};

// The reward after a stage.
/// Takes offered card (or, after a boss, treasure) `index` (0-based) and goes on.
struct TakeReward {
  int index = 0;
  bool operator==(const TakeReward&) const = default;
};
struct SkipReward {
  bool operator==(const SkipReward&) const = default;
};
/// The suspend switch of the reward panel and of the shop: on, leaving goes back to the title
/// with the run kept for resuming.
struct ToggleSuspend {
  bool operator==(const ToggleSuspend&) const = default;
};

// The shop.
/// Buys shop offer `index`: 0-2 the cards, 3-5 the treasures, 6-8 the tools (heal, upgrade,
/// delete; the ruby shop's three boosts). In the gold shop the upgrade and delete tools open the
/// deck list to pick the card (UpgradeCard, DeleteCard name it at once).
struct BuyOffer {
  int index = 0;
  bool operator==(const BuyOffer&) const = default;
};
/// Pays for upgrading (or deleting) card `deckIndex` of the run's deck.
struct UpgradeCard {
  int deckIndex = 0;
  bool operator==(const UpgradeCard&) const = default;
};
struct DeleteCard {
  int deckIndex = 0;
  bool operator==(const DeleteCard&) const = default;
};
struct LeaveShop {
  bool operator==(const LeaveShop&) const = default;
};

// The game-over (and run-cleared) panel.
struct ContinueAfterAdvert {
  bool operator==(const ContinueAfterAdvert&) const = default;
};
struct DoubleRubies {
  bool operator==(const DoubleRubies&) const = default;
};
struct Restart {
  bool operator==(const Restart&) const = default;
};
struct BackToTitle {
  bool operator==(const BackToTitle&) const = default;
};
/// Ends the advert break shown by the two advert buttons (its close button).
struct CloseAdvert {
  bool operator==(const CloseAdvert&) const = default;
};

// The title.
/// "Start adventure": shows the mode choice; CloseModes goes back.
struct OpenModes {
  bool operator==(const OpenModes&) const = default;
};
struct CloseModes {
  bool operator==(const CloseModes&) const = default;
};
struct ChooseMode {
  SaveData::Mode mode = SaveData::Mode::Normal;
  bool operator==(const ChooseMode&) const = default;
};
/// Resumes the suspended run.
struct ResumeRun {
  bool operator==(const ResumeRun&) const = default;
};

// Dialogue.
/// A tap on the talk: the whole line at once while it is being typed, else the next line.
/// Listed as available only once the line is whole.
struct AdvanceTalk {
  bool operator==(const AdvanceTalk&) const = default;
};
/// Answer button `index` of a talk's question: 0 left, 1 right.
struct AnswerTalk {
  int index = 0;
  bool operator==(const AnswerTalk&) const = default;
};

// The ending.
/// The ending's button back to the title.
struct FinishEnding {
  bool operator==(const FinishEnding&) const = default;
};

/// Buys item `item` of power-release tier `tier` (0-based; items 0-2 max HP, power and gold,
/// 3-5 the tier's three treasures) with rubies, in the title's power release.
struct BuyRelease {
  int tier = 0;
  int item = 0;
  bool operator==(const BuyRelease&) const = default;
};

/// The battle's pause menu: opened from the top bar, Escape or P, or by itself when the window
/// loses the focus; ResumeBattle lets the battle go on.
struct PauseBattle {
  bool operator==(const PauseBattle&) const = default;
};
struct ResumeBattle {
  bool operator==(const ResumeBattle&) const = default;
};

/// Any other button, by its object's name and its parent's ("MainPanel/Ranking").
struct Press {
  std::string button;
  bool operator==(const Press&) const = default;
};

using Action =
    std::variant<PlayCard, OpenDeck, CloseDeck, OpenTreasures, CloseTreasures, TakeReward,
                 SkipReward, ToggleSuspend, BuyOffer, UpgradeCard, DeleteCard, LeaveShop,
                 ContinueAfterAdvert, DoubleRubies, Restart, BackToTitle, CloseAdvert, OpenModes,
                 CloseModes, ChooseMode, ResumeRun, AdvanceTalk, AnswerTalk, FinishEnding,
                 BuyRelease, PauseBattle, ResumeBattle, Press>;

/// The index of action type T in Action (the kind handlers register for).
template <class T, class... Ts>
constexpr std::size_t kindIn(const std::variant<Ts...>*) {
  std::size_t i = 0;
  const bool found = (... || (std::is_same_v<T, Ts> || (++i, false)));
  return found ? i : sizeof...(Ts);
}
template <class T>
constexpr std::size_t kindOf() {
  return kindIn<T>(static_cast<const Action*>(nullptr));
}

/// The action's name as written in a log ("PlayCard").
std::string_view nameOf(const Action& action);
/// Every action name, in the order of the variant.
const std::vector<std::string_view>& actionNames();
/// One line: the name, then the arguments separated by spaces ("TakeReward 2",
/// "ChooseMode Hard", "Press MainPanel/Ranking"). Floats are written so they read back exactly.
std::string toText(const Action& action);
/// Reads what toText wrote; nullopt with a reason in `error` (when given) for anything else.
std::optional<Action> parseAction(std::string_view line, std::string* error = nullptr);

}  // namespace play
