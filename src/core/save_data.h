// The persistent profile: rubies, permanent upgrades, unlocked treasures, best results,
// counters, story flags, the sound switch, the daily bonus date and one suspended run.
//
// SaveData keeps no state of its own: a read takes the profile the store keeps parsed from its
// text (parsing the text only after it changed), every write loads, changes one part, stores
// the whole text again and commits at once.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ids.h"
#include "rules/modes.h"

namespace engine {
class KeyValueStore;
}

/// The range of every stored number, in one place. A value read outside its range is clamped
/// (the text as it was is kept aside and the change logged); arithmetic on it saturates at the
/// ends, so no stored number can overflow.
namespace save_limits {

struct Range {
  int min;
  int max;
  int clamp(long long value) const {
    return static_cast<int>(value < min ? min : (value > max ? max : value));
  }
  /// value + delta, held inside the range.
  int add(int value, long long delta) const { return clamp(static_cast<long long>(value) + delta); }
};

inline constexpr int kMaxCount = 1'000'000;
inline constexpr Range kRuby{-(INT_MAX - 1), INT_MAX - 1};
inline constexpr Range kCount{0, kMaxCount};  ///< plays, tips, shop visits, purchases
inline constexpr Range kStage{0, 34};         ///< 0 is the opening ruby shop, 34 a clear
inline constexpr Range kScore{0, 1'000'000'000};
inline constexpr Range kDate{0, 99'991'231};  ///< yyyymmdd
inline constexpr Range kHp{0, 1'000'000};
inline constexpr Range kGold{0, 1'000'000'000};
inline constexpr Range kPower{0, 99};
inline constexpr Range kMode{0, 3};

}  // namespace save_limits

class SaveData {
 public:
  using Mode = ::Mode;
  enum class StatBoost : int { Life = 0, Power = 1, Gold = 2 };
  enum class ReleasableLevel : int {
    Level1 = 0,
    Level2,
    Level3,
    Level4,
    Level5,
    Level6,
    Level7,
    Level8,
    Level9,
    Level10,
  };

  /// A snapshot of the run state, stored while a run is suspended.
  struct SuspensionData {
    bool haveSuspension = false;
    int stage = 1;
    int hpMax = 30;
    int hp = 30;
    int gold = 100;
    int buyLifeCount = 0;
    int buyUpgradeCount = 0;
    int buyDeleteCount = 0;
    int stagesSinceShop = 0;
    int noDamageMinorBattles = 0;
    int noDamageBoss = 0;
    int addPower = 0;
    Mode playMode = Mode::Normal;
    bool isNoRuby = false;
    std::vector<CardId> decklist;
    std::vector<TreasureId> ownedTreasures;
    bool operator==(const SuspensionData&) const = default;
  };

  /// The whole profile; member order is the order of the stored JSON text.
  struct Item {
    std::vector<TreasureId> releasedTreasures;
    std::array<bool, 10> lifeUps{};
    std::array<bool, 10> powerUps{};
    std::array<bool, 10> goldUps{};
    int ruby = 0;
    int playCount = 0;
    int shopCount = 0;
    int tipCount = 0;
    bool doneSheepBattle = false;
    bool doneOriginBattle = false;
    int normalStage = 0;
    int hardStage = 0;
    int normalNoPowerStage = 0;
    int hardNoPowerStage = 0;
    int normalScore = 0;
    int hardScore = 0;
    int normalNoPowerScore = 0;
    int hardNoPowerScore = 0;
    bool soundMute = false;
    int lastOpenDate = 0;
    SuspensionData suspensionData;
    bool operator==(const Item&) const = default;
  };

  static inline const std::string kKeySaveData = "KEY_SAVE_DATA";
  static inline const std::string kIsContinueKey = "IS_CONTINUE_KEY";
  static inline const std::string kBoughtNothingKey = "IS_SUMOGURI";
  /// The previous good profile text, kept at every save so a damaged text can be recovered.
  static inline const std::string kKeySaveDataBackup = "KEY_SAVE_DATA_BACKUP";
  /// A stored text that could not be read, kept for inspection instead of being lost.
  static inline const std::string kKeySaveDataDamaged = "KEY_SAVE_DATA_DAMAGED";

  explicit SaveData(engine::KeyValueStore& store);

  /// Writes the fresh profile when none is stored; otherwise does nothing.
  void init();
  void addTreasureId(TreasureId id);
  void enableStatBoost(StatBoost statBoost, int i);
  bool isTreasureReleased(TreasureId id) const;
  std::vector<TreasureId> getReleasedTreasures() const;
  bool isReleased(StatBoost statBoost, int i) const;
  int getReleasedCount(StatBoost statBoost) const;
  ReleasableLevel getReleasableLevel() const;
  /// True when `item` meets release requirement `index` (1 to 9): 3 x index unlocked treasures
  /// and the index-th life, power and gold steps; false for any other index.
  static bool isLevelRequirementMet(int index, const Item& item);
  void addRuby(int val);
  int getRuby() const;
  void setResult(Mode mode, int stageNum, int score);
  void getResult(Mode mode, int& stageNum, int& score) const;
  int getPlayCount() const;
  void incPlayCount();
  int getShopCount() const;
  void setShopCount(int val);
  int getTipCount() const;
  void setTipCount(int val);
  bool getDoneSheepBattle() const;
  void setDoneSheepBattle(bool flg);
  bool getDoneOriginBattle() const;
  void setDoneOriginBattle(bool flg);
  bool getSoundMute() const;
  void setSoundMute(bool soundMute);
  void setLastOpenDate(int date);
  int getLastOpenDate() const;
  void resetSuspendData();
  /// Stores the snapshot with haveSuspension true, whatever the argument holds.
  void setSuspendData(const SuspensionData& suspensionData);
  SuspensionData getSuspensionData() const;
  /// Serializes `item`, stores it and commits.
  void save(const Item& item);

  /// Flags of a suspended run beside the profile (their own store keys); no commit of their own.
  void setContinued(bool value);
  bool continued() const;
  void setBoughtNothing(bool value);
  bool boughtNothing() const;

  // The text form.
  static std::string toJson(const Item& item);
  /// Parses a stored text; std::nullopt (with `error` set) when it is not a whole profile.
  /// Numbers outside their save_limits range are clamped, and unknown card or treasure ids
  /// dropped; each such change is described in `changes`.
  static std::optional<Item> fromJson(const std::string& text, std::string* error = nullptr,
                                      std::vector<std::string>* changes = nullptr);
  static Item freshItem();
  static SuspensionData emptySuspension();

 private:
  /// The stored profile; a damaged text is set aside and recovered. Fresh when absent.
  Item load() const;
  std::optional<Item> loadExisting() const;
  Item recover(const std::string& damagedText, const std::string& reason) const;
  /// The backup when the main text is empty or absent, stored back as the main text.
  std::optional<Item> restoreBackup() const;
  /// Load, change and save as one store transaction, so two writers never lose an update.
  void update(const std::function<void(Item&)>& change);
  engine::KeyValueStore& store_;
};

using StatBoost = SaveData::StatBoost;
using ReleasableLevel = SaveData::ReleasableLevel;
using SuspensionData = SaveData::SuspensionData;
