/*
 * Turns the player's profile into one JSON text in a key-value store and back, repairing or
 * recovering it when the stored text is damaged. Reads go through load() to loadExisting(), which
 * uses the store's kept parse, parses the main text, or falls back to the backup. Setters of
 * profile fields go through update(), which runs load, change and save inside one store
 * transaction. fromJson() tells two kinds of damage apart: numbers out of range and unknown ids
 * are repaired and reported, while a missing member or wrong type rejects the whole text. save()
 * moves the previous readable text to the backup before replacing it.
 */
#include "core/save_data.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/store.h"

using nlohmann::ordered_json;
using save_limits::Range;

namespace {

// The key strings are the stored format, and some differ from the field names: "shopNotAppear"
// holds stagesSinceShop and "playerTreasureList" holds ownedTreasures. suspensionFromJson()
// requires each of these keys, so renaming one on a single side makes existing profiles
// unreadable.
ordered_json suspensionToJson(const SuspensionData& s) {
  ordered_json j;
  j["haveSuspension"] = s.haveSuspension;
  j["stage"] = s.stage;
  j["hpMax"] = s.hpMax;
  j["hp"] = s.hp;
  j["gold"] = s.gold;
  j["buyLifeCount"] = s.buyLifeCount;
  j["buyUpgradeCount"] = s.buyUpgradeCount;
  j["buyDeleteCount"] = s.buyDeleteCount;
  j["shopNotAppear"] = s.stagesSinceShop;
  j["noDamageZako"] = s.noDamageMinorBattles;
  j["noDamageBoss"] = s.noDamageBoss;
  j["addPower"] = s.addPower;
  // Modes, cards and treasures are stored as their enum numbers, so renumbering an enumerator
  // changes what existing profiles mean.
  j["playMode"] = static_cast<int>(s.playMode);
  j["isNoRuby"] = s.isNoRuby;
  ordered_json deck = ordered_json::array();
  for (CardId c : s.decklist) deck.push_back(static_cast<int>(c));
  j["decklist"] = deck;
  ordered_json treasures = ordered_json::array();
  for (TreasureId t : s.ownedTreasures) treasures.push_back(static_cast<int>(t));
  j["playerTreasureList"] = treasures;
  return j;
}

// Strict readers: a missing member or a value of the wrong kind makes the text unreadable.
struct Reader {
  // Held by reference: the parsed document must outlive the reader and the references member()
  // returns.
  const ordered_json& j;
  std::string where;
  std::vector<std::string>* changes = nullptr;

  void note(const std::string& change) const {
    if (changes) changes->push_back(where + change);
  }
  /// Any stored whole number, with unsigned ones beyond the signed range kept large rather
  /// than wrapped to negative.
  static long long wholeNumber(const ordered_json& v) {
    // Example: a stored gold of 18446744073709551615 becomes LLONG_MAX here and is then clamped to
    // 1,000,000,000. Read directly as signed it would wrap to -1 and be clamped to 0.
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
    }
    return v.get<long long>();
  }

  // The explicit check puts the section prefix and the member name into the error that fromJson()
  // hands back.
  const ordered_json& member(const char* name) const {
    if (!j.is_object() || !j.contains(name)) {
      throw std::runtime_error(where + "member \"" + name + "\" is missing");
    }
    return j.at(name);
  }
  // A wrong type throws, but a whole number outside the range is only clamped and noted: a stage
  // of 40 comes back as 34 with the note "stage" 40 set to 34. A value written as 3.0 is a float
  // to the parser and is rejected.
  int integer(const char* name, Range range) const {
    const auto& v = member(name);
    if (!v.is_number_integer())
      throw std::runtime_error(where + "\"" + name + "\" is not an integer");
    const long long value = wholeNumber(v);
    const int clamped = range.clamp(value);
    if (clamped != value) {
      note("\"" + std::string(name) + "\" " + v.dump() + " set to " + std::to_string(clamped));
    }
    return clamped;
  }
  bool boolean(const char* name) const {
    const auto& v = member(name);
    if (!v.is_boolean()) throw std::runtime_error(where + "\"" + name + "\" is not a boolean");
    return v.get<bool>();
  }
  // `count` is one past the highest known id. Unknown ids are left out one by one, while the
  // remaining ids keep their order and any duplicates. An entry that is not an integer rejects the
  // whole text.
  template <class E>
  std::vector<E> ids(const char* name, int count) const {
    const auto& v = member(name);
    if (!v.is_array()) throw std::runtime_error(where + "\"" + name + "\" is not an array");
    std::vector<E> out;
    for (const auto& e : v) {
      if (!e.is_number_integer()) {
        throw std::runtime_error(where + "\"" + name + "\" holds a value that is not an integer");
      }
      const long long id = wholeNumber(e);
      if (id < 0 || id >= count) {
        note("\"" + std::string(name) + "\" dropped the unknown id " + e.dump());
        continue;
      }
      out.push_back(static_cast<E>(id));
    }
    return out;
  }
  // The length must be exactly ten, because a step is identified by its position in the list.
  // Nothing is repaired here, so a shorter or longer list makes the profile unreadable.
  std::array<bool, 10> flags(const char* name) const {
    const auto& v = member(name);
    if (!v.is_array() || v.size() != 10) {
      throw std::runtime_error(where + "\"" + name + "\" is not an array of ten booleans");
    }
    std::array<bool, 10> out{};
    for (size_t i = 0; i < 10; ++i) {
      if (!v[i].is_boolean())
        throw std::runtime_error(where + "\"" + name + "\" holds a non-boolean");
      out[i] = v[i].get<bool>();
    }
    return out;
  }
};

SuspensionData suspensionFromJson(const ordered_json& j, std::vector<std::string>* changes) {
  Reader r{j, "suspensionData: ", changes};
  if (!j.is_object()) throw std::runtime_error("\"suspensionData\" is not an object");
  SuspensionData s;
  s.haveSuspension = r.boolean("haveSuspension");
  s.stage = r.integer("stage", save_limits::kStage);
  s.hpMax = r.integer("hpMax", save_limits::kHp);
  s.hp = r.integer("hp", save_limits::kHp);
  s.gold = r.integer("gold", save_limits::kGold);
  s.buyLifeCount = r.integer("buyLifeCount", save_limits::kCount);
  s.buyUpgradeCount = r.integer("buyUpgradeCount", save_limits::kCount);
  s.buyDeleteCount = r.integer("buyDeleteCount", save_limits::kCount);
  s.stagesSinceShop = r.integer("shopNotAppear", save_limits::kCount);
  s.noDamageMinorBattles = r.integer("noDamageZako", save_limits::kCount);
  s.noDamageBoss = r.integer("noDamageBoss", save_limits::kCount);
  s.addPower = r.integer("addPower", save_limits::kPower);
  // The clamp comes before the cast, so a stored 7 becomes mode 3 instead of a Mode value beyond
  // the known range.
  s.playMode = static_cast<Mode>(r.integer("playMode", save_limits::kMode));
  s.isNoRuby = r.boolean("isNoRuby");
  s.decklist = r.ids<CardId>("decklist", kCardIdCount);
  s.ownedTreasures = r.ids<TreasureId>("playerTreasureList", kTreasureIdCount);
  return s;
}

// Life has no case of its own: it takes the default branch, as would any value outside the enum.
const std::array<bool, 10>& statusArray(const SaveData::Item& item, StatBoost id) {
  switch (id) {
    case StatBoost::Power:
      return item.powerUps;
    case StatBoost::Gold:
      return item.goldUps;
    default:
      return item.lifeUps;
  }
}

// Reuses the const overload's choice of list. The const_cast only gives back the write access the
// caller already has, since `item` is not const here.
std::array<bool, 10>& statusArray(SaveData::Item& item, StatBoost id) {
  return const_cast<std::array<bool, 10>&>(statusArray(std::as_const(item), id));
}

// Points into the Item given to resultFields(), so it must not be used after that Item is gone.
struct ResultFields {
  int* stage;
  int* score;
};

ResultFields resultFields(SaveData::Item& item, Mode mode) {
  switch (mode) {
    case Mode::Hard:
      return {&item.hardStage, &item.hardScore};
    case Mode::NormalNoPower:
      return {&item.normalNoPowerStage, &item.normalNoPowerScore};
    case Mode::HardNoPower:
      return {&item.hardNoPowerStage, &item.hardNoPowerScore};
    default:
      return {&item.normalStage, &item.normalScore};
  }
}

}  // namespace

SaveData::SaveData(engine::KeyValueStore& store) : store_(store) {}

// Writes the values as they are, without clamping. Ranges are applied by the setters that clamp
// and again by fromJson() when the text is read.
std::string SaveData::toJson(const Item& item) {
  ordered_json j;
  ordered_json released = ordered_json::array();
  for (TreasureId t : item.releasedTreasures) released.push_back(static_cast<int>(t));
  j["releasedList"] = released;
  j["lifeUpList"] = item.lifeUps;
  j["powerUpList"] = item.powerUps;
  j["goldUpList"] = item.goldUps;
  j["ruby"] = item.ruby;
  j["playCount"] = item.playCount;
  j["shopCount"] = item.shopCount;
  j["tipCount"] = item.tipCount;
  j["doneSheepBattle"] = item.doneSheepBattle;
  j["doneOriginBattle"] = item.doneOriginBattle;
  j["normalStage"] = item.normalStage;
  j["hardStage"] = item.hardStage;
  j["normalNoPowerStage"] = item.normalNoPowerStage;
  j["hardNoPowerStage"] = item.hardNoPowerStage;
  j["normalScore"] = item.normalScore;
  j["hardScore"] = item.hardScore;
  j["normalNoPowerScore"] = item.normalNoPowerScore;
  j["hardNoPowerScore"] = item.hardNoPowerScore;
  j["soundMute"] = item.soundMute;
  j["beforeOpenDate"] = item.lastOpenDate;
  j["suspensionData"] = suspensionToJson(item.suspensionData);
  return j.dump();
}

// The result is all or nothing: one unreadable member discards the members already read. `changes`
// may still hold notes collected before the failure, so look at it only when an item came back.
std::optional<SaveData::Item> SaveData::fromJson(const std::string& text, std::string* error,
                                                 std::vector<std::string>* changes) {
  try {
    // Malformed text throws here, and so does an empty one. That is why callers can pass a backup
    // text without first checking that there is one.
    ordered_json j = ordered_json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the text is not a JSON object");
    Reader r{j, "", changes};
    Item item;
    item.releasedTreasures = r.ids<TreasureId>("releasedList", kTreasureIdCount);
    item.lifeUps = r.flags("lifeUpList");
    item.powerUps = r.flags("powerUpList");
    item.goldUps = r.flags("goldUpList");
    item.ruby = r.integer("ruby", save_limits::kRuby);
    item.playCount = r.integer("playCount", save_limits::kCount);
    item.shopCount = r.integer("shopCount", save_limits::kCount);
    item.tipCount = r.integer("tipCount", save_limits::kCount);
    item.doneSheepBattle = r.boolean("doneSheepBattle");
    item.doneOriginBattle = r.boolean("doneOriginBattle");
    item.normalStage = r.integer("normalStage", save_limits::kStage);
    item.hardStage = r.integer("hardStage", save_limits::kStage);
    item.normalNoPowerStage = r.integer("normalNoPowerStage", save_limits::kStage);
    item.hardNoPowerStage = r.integer("hardNoPowerStage", save_limits::kStage);
    item.normalScore = r.integer("normalScore", save_limits::kScore);
    item.hardScore = r.integer("hardScore", save_limits::kScore);
    item.normalNoPowerScore = r.integer("normalNoPowerScore", save_limits::kScore);
    item.hardNoPowerScore = r.integer("hardNoPowerScore", save_limits::kScore);
    item.soundMute = r.boolean("soundMute");
    item.lastOpenDate = r.integer("beforeOpenDate", save_limits::kDate);
    item.suspensionData = suspensionFromJson(r.member("suspensionData"), changes);
    return item;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

SaveData::SuspensionData SaveData::emptySuspension() { return SuspensionData{}; }

SaveData::Item SaveData::freshItem() { return Item{}; }

// Although const, this may write to the store: a repaired, restored or recovered profile is stored
// back as the main text. It returns std::nullopt only when the main text is empty and no readable
// backup exists.
std::optional<SaveData::Item> SaveData::loadExisting() const {
  // The store keeps the profile parsed from its text until the text changes.
  if (auto kept = store_.derived(kKeySaveData)) return *std::static_pointer_cast<const Item>(kept);
  std::string text = store_.getString(kKeySaveData);
  if (text.empty()) return restoreBackup();
  std::string error;
  std::vector<std::string> changes;
  auto item = fromJson(text, &error, &changes);
  if (!item) return recover(text, error);
  // Only a text that needed no repair has its parse kept. After a repair the main text is replaced
  // below, and the next read parses the corrected text and keeps that.
  if (changes.empty()) store_.keepDerived(kKeySaveData, std::make_shared<const Item>(*item));
  if (!changes.empty()) {
    // Numbers out of range: keep the text as it was, store the clamped one so this is said once.
    std::string list;
    for (const auto& c : changes) list += (list.empty() ? "" : "; ") + c;
    // There is one slot for damaged texts, shared with recover(), so a later damaged text replaces
    // an earlier one.
    store_.setString(kKeySaveDataDamaged, text);
    store_.setString(kKeySaveData, toJson(*item));
    store_.commit();
    engine::logError("profile under " + kKeySaveData + " held values out of range (" + list +
                     "); kept it under " + kKeySaveDataDamaged + " and stored the corrected one");
  }
  return item;
}

std::optional<SaveData::Item> SaveData::restoreBackup() const {
  // An empty or absent main text beside a good backup is a lost profile, not a first start;
  // starting fresh here would copy the fresh profile over the backup at the next save.
  auto backup = fromJson(store_.getString(kKeySaveDataBackup));
  if (!backup) return std::nullopt;
  store_.setString(kKeySaveData, toJson(*backup));
  store_.commit();
  engine::logError("profile under " + kKeySaveData + " was empty or absent; restored it from " +
                   kKeySaveDataBackup);
  return backup;
}

// A fresh profile returned here is not stored. It reaches the store only through a later save,
// such as the one in update() or init().
SaveData::Item SaveData::load() const { return loadExisting().value_or(freshItem()); }

SaveData::Item SaveData::recover(const std::string& damagedText, const std::string& reason) const {
  // Never let a damaged text silently cost the player: keep it, and fall back to the last
  // good copy before starting over.
  store_.setString(kKeySaveDataDamaged, damagedText);
  Item item = freshItem();
  std::string how = "started a fresh profile";
  if (auto backup = fromJson(store_.getString(kKeySaveDataBackup))) {
    item = *backup;
    how = "recovered the previous good profile";
  }
  engine::logError("profile under " + kKeySaveData + " could not be read (" + reason +
                   "); kept it under " + kKeySaveDataDamaged + " and " + how);
  // Replacing the main text lets the next read find a readable profile instead of recovering
  // again. The backup is left as it was.
  store_.setString(kKeySaveData, toJson(item));
  store_.commit();
  return item;
}

void SaveData::save(const Item& item) {
  // A kept parse says the previous text reads well without parsing it again.
  const bool previousReads = store_.derived(kKeySaveData) != nullptr;
  // The kept parse and the old text are both fetched before the main text is overwritten, because
  // the parse is tied to that text.
  std::string previous = store_.getString(kKeySaveData);
  // An unreadable previous text is not copied, as it would replace the last good backup. The kept
  // parse is tested first to spare a second parse.
  if (!previous.empty() && (previousReads || fromJson(previous))) {
    store_.setString(kKeySaveDataBackup, previous);
  }
  std::string text = toJson(item);
  std::vector<std::string> changes;
  // Parsing the new text back shows whether it reads cleanly. If the item held a stage of 40,
  // `changes` is not empty, nothing is kept, and the next loadExisting() clamps the stage to 34.
  auto stored = fromJson(text, nullptr, &changes);
  store_.setString(kKeySaveData, text);
  store_.commit();
  // What the next read would make of the text, so it need not parse it.
  if (stored && changes.empty()) {
    store_.keepDerived(kKeySaveData, std::make_shared<const Item>(std::move(*stored)));
  }
}

// The load has to be inside the transaction. Otherwise two writers could both read 10 rubies, each
// add 5, and both store 15 where 20 is due.
void SaveData::update(const std::function<void(Item&)>& change) {
  store_.transaction([&] {
    Item item = load();
    change(item);
    save(item);
  });
}

// The check itself can repair or recover a damaged profile. The fresh one is written only when
// there is neither a main text nor a readable backup.
void SaveData::init() {
  store_.transaction([&] {
    if (loadExisting()) return;
    save(freshItem());
  });
}

void SaveData::addTreasureId(TreasureId id) {
  update([&](Item& item) { item.releasedTreasures.push_back(id); });
}

void SaveData::enableStatBoost(StatBoost statBoost, int i) {
  // The array's operator[] does not check its index, so a bad one is turned away before the
  // profile is loaded or rewritten.
  if (i < 0 || i >= 10) {
    engine::logError("enableStatBoost: index " + std::to_string(i) + " is outside 0 to 9");
    return;
  }
  update([&](Item& item) { statusArray(item, statBoost)[static_cast<size_t>(i)] = true; });
}

bool SaveData::isTreasureReleased(TreasureId id) const {
  auto list = load().releasedTreasures;
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::vector<TreasureId> SaveData::getReleasedTreasures() const { return load().releasedTreasures; }

bool SaveData::isReleased(StatBoost statBoost, int i) const {
  if (i < 0 || i >= 10) return false;
  return statusArray(load(), statBoost)[static_cast<size_t>(i)];
}

int SaveData::getReleasedCount(StatBoost statBoost) const {
  // `auto` copies the array on purpose: load() returns a temporary, and a reference into it would
  // dangle after this statement.
  const auto arr = statusArray(load(), statBoost);
  return static_cast<int>(std::count(arr.begin(), arr.end(), true));
}

// Example: index 3 needs 9 unlocked treasures and slot 2 of the life, power and gold lists.
bool SaveData::isLevelRequirementMet(int index, const Item& item) {
  if (index < 1 || index > 9) return false;
  auto i = static_cast<size_t>(index - 1);
  return static_cast<int>(item.releasedTreasures.size()) >= 3 * index && item.lifeUps[i] &&
         item.powerUps[i] && item.goldUps[i];
}

// Stops at the first requirement not met, so meeting a later one does not help. With 1 and 2 met
// and 3 not, n is 3 and the result is value 2, Level3. Level10 needs all nine.
SaveData::ReleasableLevel SaveData::getReleasableLevel() const {
  Item item = load();
  for (int n = 1; n <= 9; ++n) {
    if (!isLevelRequirementMet(n, item)) return static_cast<ReleasableLevel>(n - 1);
  }
  return ReleasableLevel::Level10;
}

// A negative `val` lowers the balance, which may go below zero because kRuby's range does. At
// either end of the range the sum stays there instead of overflowing.
void SaveData::addRuby(int val) {
  update([&](Item& item) { item.ruby = save_limits::kRuby.add(item.ruby, val); });
}

int SaveData::getRuby() const { return load().ruby; }

// Replaces the mode's stored stage and score without comparing them, so a lower score overwrites a
// higher one.
void SaveData::setResult(Mode mode, int stageNum, int score) {
  update([&](Item& item) {
    auto f = resultFields(item, mode);
    *f.stage = save_limits::kStage.clamp(stageNum);
    *f.score = save_limits::kScore.clamp(score);
  });
}

void SaveData::getResult(Mode mode, int& stageNum, int& score) const {
  Item item = load();
  auto f = resultFields(item, mode);
  stageNum = *f.stage;
  score = *f.score;
}

int SaveData::getPlayCount() const { return load().playCount; }

void SaveData::incPlayCount() {
  update([&](Item& item) { item.playCount = save_limits::kCount.add(item.playCount, 1); });
}

int SaveData::getShopCount() const { return load().shopCount; }

void SaveData::setShopCount(int val) {
  update([&](Item& item) { item.shopCount = save_limits::kCount.clamp(val); });
}

int SaveData::getTipCount() const { return load().tipCount; }

void SaveData::setTipCount(int val) {
  update([&](Item& item) { item.tipCount = save_limits::kCount.clamp(val); });
}

bool SaveData::getDoneSheepBattle() const { return load().doneSheepBattle; }

void SaveData::setDoneSheepBattle(bool flg) {
  update([&](Item& item) { item.doneSheepBattle = flg; });
}

bool SaveData::getDoneOriginBattle() const { return load().doneOriginBattle; }

void SaveData::setDoneOriginBattle(bool flg) {
  update([&](Item& item) { item.doneOriginBattle = flg; });
}

bool SaveData::getSoundMute() const { return load().soundMute; }

void SaveData::setSoundMute(bool soundMute) {
  update([&](Item& item) { item.soundMute = soundMute; });
}

// Only the numeric range is applied; whether the number is a real calendar day is not checked.
void SaveData::setLastOpenDate(int date) {
  update([&](Item& item) { item.lastOpenDate = save_limits::kDate.clamp(date); });
}

int SaveData::getLastOpenDate() const { return load().lastOpenDate; }

// Clears only the run inside the profile. The continued and boughtNothing flags have their own
// store keys and keep their values.
void SaveData::resetSuspendData() {
  update([&](Item& item) { item.suspensionData = emptySuspension(); });
}

void SaveData::setSuspendData(const SuspensionData& suspensionData) {
  update([&](Item& item) {
    item.suspensionData = suspensionData;
    // Has to follow the assignment above, which would otherwise overwrite it with the argument's
    // flag.
    item.suspensionData.haveSuspension = true;
  });
}

// With no run suspended this still returns a record, holding default values after a reset, so
// check haveSuspension before using it.
SaveData::SuspensionData SaveData::getSuspensionData() const { return load().suspensionData; }

void SaveData::setContinued(bool value) { store_.setInt(kIsContinueKey, value ? 1 : 0); }
// A key that was never set reads as 0, and so as false.
bool SaveData::continued() const { return store_.getInt(kIsContinueKey, 0) != 0; }
void SaveData::setBoughtNothing(bool value) { store_.setInt(kBoughtNothingKey, value ? 1 : 0); }
bool SaveData::boughtNothing() const { return store_.getInt(kBoughtNothingKey, 0) != 0; }
