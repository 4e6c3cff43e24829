/*
 * Runs one battle from setup to verdict. At start it either places the bosses or draws a roster
 * and a treasure box; each update then releases roster entries on a timer and tests whether the
 * battle is over. Two flags gate all of this: `isPaused`, set for talks and cleared when the
 * dialogue resumes the battle, and `isGameEnd`, set once the outcome is fixed. Units report back
 * through the tally of remaining enemies and the no-damage flag. Outcomes end in the result or
 * game-over panel, and the run in the game context carries HP, stage and rewards onward.
 */
#include "battle/battle_game_manager.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_effects.h"
#include "battle/battle_music.h"
#include "battle/battle_prefabs.h"
#include "battle/battle_talk.h"
#include "battle/box_treasure.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_list.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/stage_table.h"
#include "core/treasure.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/required_refs.h"
#include "engine/ui/text.h"
#include "play/hints.h"
#include "presentation/se_manager.h"
#include "rules/combat.h"
#include "rules/handicaps.h"
#include "rules/modes.h"
#include "rules/stage_flow.h"

using engine::Vec3;

namespace {
// Bosses stand half a unit below the line where roster entries appear.
constexpr float kBossY = 5.5f;
constexpr float kEntryY = 6;
// A unit above this line would stand under the top bar; one step above where entries appear.
constexpr float kFieldTop = kEntryY + 1;
// Used twice: to start the box's vanishing and to forecast it in chestSecondsLeft, so both stay in
// step.
constexpr float kBoxVanishSeconds = 10;
constexpr float kStoryTalkDelay = 1.5f;
constexpr float kDecisionDelay = 2;
// The entry marker shows this long before an entry.
constexpr float kEntryWarning = 1;

}  // namespace

// Silent when the scene has no sound player.
void BattleGameManager::playOneShot(const std::string& clip) {
  if (auto* se = seManager.get()) se->playOneShot(clip);
}

const CardList& BattleGameManager::cards() const { return context_.cards(); }

const Treasure& BattleGameManager::treasures() const { return context_.treasures(); }

// The engine is remembered so that the destructor leaves the very list joined here; a manager that
// was never attached has nothing to leave.
void BattleGameManager::onAttach() {
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<BattleGameManager>(), *this);
}

BattleGameManager::~BattleGameManager() {
  if (listedIn_) listedIn_->delist(engine::kindOf<BattleGameManager>(), *this);
}

void BattleGameManager::start() {
  // endTests halves the time scale when the hero falls, so each battle puts it back to normal
  // first.
  engine().time().timeScale = 1;
  if (playerObject) playerUnitControl = playerObject->getBehaviour<PlayerUnit>();
  const bool ok =
      engine::requireRefs("BattleGameManager", {{"playerUnitControl", bool(playerUnitControl)},
                                                {"resultPanel", bool(resultPanel)},
                                                {"gameoverPanel", bool(gameoverPanel)}});
  if (!ok) {
    // update reads the hero without a null check, so a battle lacking a required reference must
    // not run at all.
    setEnabled(false);
    return;
  }
  playerUnitControl->hp = context_.run.hp();
  // Kept for replayRecord, which has to describe the run as it was when the battle began, whatever
  // the fight changes later.
  startSuspension_ = context_.run.suspension();
  const int stageNum = context_.run.stage();
  if (StageTable::isBossStage(stageNum)) {
    setUpBossStage(stageNum);
  } else {
    setUpOrdinaryStage(stageNum);
  }
  context_.run.saveContinueSnapshot();
  const int playCount = context_.profile().getPlayCount();
  // Requires the tutorial hook to be set, because releaseRoster calls it unchecked once the lesson
  // is due.
  lessonDue_ = !isBossBattle && playCount >= 1 && playCount <= 3 && stageNum == 1 &&
               BattleTalk::of(talkManager.get()).tutorialStart;
}

// The boss takes the middle position and summoners the outer two, so the position list needs at
// least three entries. Only the boss's own units go into the list endTests watches: the battle is
// won when they are gone, even if summoners still stand.
void BattleGameManager::setUpBossStage(int stageNum) {
  isBossBattle = true;
  const StageTable& table = context_.stages();
  int cost = 0;
  for (auto* o : summonUnit({spawnPosList[1], kBossY, 0},
                            table.getBossId(stageNum, context_.random), cost, false, false)) {
    bossObjList.emplace_back(o);
  }
  if (StageTable::isSummonerBossStage(stageNum)) {
    const CardId summoner = table.getSummonerId(stageNum);
    summonUnit({spawnPosList[0], kBossY, 0}, summoner, cost, false, false);
    summonUnit({spawnPosList[2], kBossY, 0}, summoner, cost, false, false);
  }
}

// Entries are drawn one by one from the stage's enemies, so the same enemy can come more than
// once. The roster counts entries while `remainEnemy` counts units: four entries with unit numbers
// 1, 1, 3 and 1 make 6. An id without card data adds no units, which matches summonUnit placing
// none for it.
void BattleGameManager::setUpOrdinaryStage(int stageNum) {
  const std::vector<CardId> list = context_.stages().getEnemyList(stageNum);
  for (int i = 0; i < enemyTotal; ++i) {
    const CardId id = engine::pickAtRandom(list, context_.random);
    enemyList.push_back(id);
    if (const CardData* c = cards().getCardData(id)) remainEnemy += c->unitNum;
  }
  // The ladder's elites: the strongest of the stage's enemies (by cost) walks in once more.
  const CardData* elite = nullptr;
  for (CardId id : list) {
    const CardData* c = cards().getCardData(id);
    // Strictly greater, so among enemies of equal cost the first in the stage's list is the elite.
    if (c && (!elite || c->cost > elite->cost)) elite = c;
  }
  for (int i = 0; elite && i < context_.run.handicaps().elites; ++i) {
    enemyList.push_back(elite->cardId);
    remainEnemy += elite->unitNum;
    // The total must grow with the list, since it marks the last entry for the release, the box's
    // vanishing and the chest countdown.
    ++enemyTotal;
  }
  const float x = engine::pickAtRandom(boxSpawnPosList, context_.random);
  // Stages up to 10 get Box, 11 to 20 Box2, and from 21 on Box3.
  const CardId box = stageNum <= 10 ? CardId::Box : (stageNum <= 20 ? CardId::Box2 : CardId::Box3);
  int cost = 0;
  // The box is not part of `remainEnemy`; endTests checks for it separately.
  auto made = summonUnit({x, 0, 0}, box, cost, false, false);
  if (!made.empty()) boxObj = made.front();
}

// The energy readout is refreshed before the gates, so it stays current during talks and after the
// end. The story talk also comes before them: when it pauses the battle, no entry is released in
// that same frame.
void BattleGameManager::update() {
  energyReadout_ = std::to_string(static_cast<int>(std::floor(playerUnitControl->getEnergy())));
  if (energyUI) {
    if (auto* text = energyUI->getBehaviour<engine::ui::Text>()) text->setText(energyReadout_);
  }
  if (isFirstUpdate) {
    isFirstUpdate = false;
    startStoryTalk();
  }
  if (isGameEnd || isPaused) return;
  if (!isBossBattle) releaseRoster(time().deltaTime);
  endTests();
}

// Plays only on the mode's last stage and once per profile, with separate flags for the hard and
// the ordinary mode.
void BattleGameManager::startStoryTalk() {
  const int stageNum = context_.run.stage();
  if (!StageTable::isLastStage(context_.run.mode(), stageNum)) return;
  SaveData save = context_.profile();
  const bool hard = rules::isHardMode(context_.run.mode());
  if (hard ? save.getDoneOriginBattle() : save.getDoneSheepBattle()) return;
  BattleTalk talk = BattleTalk::of(talkManager.get());
  auto& start = hard ? talk.originBattleTalkStart : talk.sheepBattleTalkStart;
  if (!start) {
    // Without a dialogue nothing would ever resume the battle; keep the profile flag unset
    // so the talk still plays once a dialogue is there.
    engine::logWarning("battle: no dialogue for the story talk");
    return;
  }
  battle_music::stop(engine());
  if (hard) {
    save.setDoneOriginBattle(true);
  } else {
    save.setDoneSheepBattle(true);
  }
  // Paused right away, although the talk opens 1.5 s later, so that no fighting happens in
  // between. The dialogue lifts the pause through resumeFromTalk.
  isPaused = true;
  DelayMethod::delay(*this, kStoryTalkDelay, start);
}

// Counts down to the next entry and draws its position in the last second, so nextEntry can
// announce the same x the enemy will use. At most one entry is released per call, even after a
// long frame.
void BattleGameManager::releaseRoster(float dt) {
  nextSpawnTime -= dt;
  if (spawnCount < enemyTotal && !entryDrawn_ && nextSpawnTime <= kEntryWarning) {
    entryX_ = engine::pickAtRandom(spawnPosList, context_.random);
    entryDrawn_ = true;
  }
  if (nextSpawnTime > 0 || spawnCount >= enemyTotal) return;
  const CardId id = enemyList[static_cast<size_t>(spawnCount)];
  if (!entryDrawn_) entryX_ = engine::pickAtRandom(spawnPosList, context_.random);
  entryDrawn_ = false;
  const float x = entryX_;
  const Vec3 at{x, kEntryY, 0};
  int cost = 0;
  summonUnit(at, id, cost, true, false);
  // The wait follows from the cost of the entry just released, then from the run's handicaps. It
  // replaces the timer, so time overshot by this frame is not carried over.
  nextSpawnTime = rules::handicappedEntryDelay(
      rules::rosterDelay(cost, rules::isHardMode(context_.run.mode())), context_.run.handicaps());

  if (lessonDue_ && spawnCount == 0) {
    BattleTalk talk = BattleTalk::of(talkManager.get());
    // The pause is set before the talk starts, so a talk that resumes the battle at once is not
    // overruled. This block must also run before `spawnCount` goes up, as it looks for the first
    // entry.
    isPaused = true;
    lessonStarted_ = true;
    talk.tutorialStart(at);
  }
  spawnCount += 1;
  if (spawnCount == enemyTotal) hints::notice(engine(), context_, HintId::LastEnemy);
  // With the last entry in, the box has 10 s left; a box already broken leaves a null reference
  // and is skipped.
  if (spawnCount == enemyTotal && boxObj) {
    if (auto* box = boxObj->getBehaviour<Unit>()) box->vanishUnit(kBoxVanishSeconds);
  }
}

// The hero is tested first, so falling in the same frame as the last enemy is a defeat. Setting
// `isGameEnd` keeps update from coming here again, so each verdict is scheduled once.
void BattleGameManager::endTests() {
  PlayerUnit* hero = playerUnitControl.get();
  if (hero->hp <= 0) {
    battle_music::stop(engine());
    hero->deadPlayerAct();
    engine().time().timeScale = 0.5f;
    DelayMethod::delay(*this, kDecisionDelay, [this] { firstDeathCheck(); });
    isGameEnd = true;
    return;
  }
  if (isBossBattle) {
    for (const auto& boss : bossObjList) {
      // A boss already marked for destruction counts as fallen; one still standing keeps the
      // battle going.
      if (boss && !boss->destroyPending()) return;
    }
    battle_music::stop(engine());
    isGameEnd = true;
    DelayMethod::delay(*this, kDecisionDelay, [this] { bossClear(); });
    return;
  }
  // Entries still to come are in the tally from the start, so clearing the field between two
  // entries doesn't end the stage. The box must be gone as well, broken or vanished.
  const bool boxGone = !boxObj || boxObj->destroyPending();
  if (remainEnemy <= 0 && boxGone) stageClear();
}

// The farewell talk belongs to the profile's first play, and only if the run was not continued;
// all other defeats go straight to the game-over panel.
void BattleGameManager::firstDeathCheck() {
  if (context_.profile().getPlayCount() != 1 || context_.run.continued()) {
    gameoverProc();
    return;
  }
  BattleTalk talk = BattleTalk::of(talkManager.get());
  if (talk.playerDeadTalkStart) {
    talk.playerDeadTalkStart();
  } else {
    gameoverProc();  // no dialogue to end the talk and open the panel
  }
}

void BattleGameManager::bossClear() {
  if (StageTable::isLastStage(context_.run.mode(), context_.run.stage())) {
    battle_music::fanfare2(engine());
  } else {
    battle_music::fanfare1(engine());
  }
  // The heal comes before stageClear, which moves the run on or opens the result.
  playerUnitControl->increaseHp(rules::bossClearHeal(context_.run.maxHp()));
  stageClear();
}

// Sets `isGameEnd` itself because an ordinary stage arrives here without the delay that boss
// battles have. A clean battle is one in which heroWasHit was never called.
void BattleGameManager::stageClear() {
  isGameEnd = true;
  if (isNodamage) {
    if (isBossBattle) {
      context_.run.countCleanBossBattle();
    } else {
      context_.run.countCleanMinorBattle();
    }
  }
  // After the last stage there is no reward to choose: the run is advanced and the game-over panel
  // serves as the closing screen, without the defeat music of gameoverProc.
  if (StageTable::isLastStage(context_.run.mode(), context_.run.stage())) {
    context_.run.nextStage();
    gameoverPanel->setActive(true);
  } else if (showResult) {
    showResult();
  } else {
    resultPanel->setActive(true);
  }
}

void BattleGameManager::gameoverProc() {
  battle_music::gameOver(engine());
  gameoverPanel->setActive(true);
}

// All copies start at the same point, with one sound and one puff for the group. `cost` is the
// card's cost, not multiplied by the number of units, and stays untouched for an unknown card, so
// callers set it to 0 first. The tally of remaining enemies is not changed here; that is up to the
// caller.
std::vector<engine::GameObject*> BattleGameManager::summonUnit(Vec3 at, CardId cardId, int& cost,
                                                               bool isSound, bool isFriend) {
  std::vector<engine::GameObject*> made;
  const CardData* card = cards().getCardData(cardId);
  if (!card) return made;
  for (int i = 0; i < card->unitNum; ++i) {
    Unit& u = battle_prefabs::makeUnit(engine(), context_, refs(), at, fieldObject.get());
    u.cardId = card->cardId;
    u.isFriend = isFriend;
    made.push_back(&u.gameObject());
  }
  if (isSound) {
    playOneShot(enemyAppearSE);
    if (!isFriend) battle_effects::spawnEntryPuff(engine(), at);
  }
  cost = card->cost;
  return made;
}

std::vector<engine::GameObject*> BattleGameManager::summonUnitRandom(Vec3 at, CardData::Rank rank,
                                                                     int& cost, bool isFriend) {
  const StageTable& table = context_.stages();
  // Rank4 draws from the third table and Rank3 from the second; any other rank uses the first.
  size_t index = 0;
  if (rank == CardData::Rank::Rank4) index = 2;
  if (rank == CardData::Rank::Rank3) index = 1;
  const CardId id = engine::pickAtRandom(table.enemyTableByRank.at(index), context_.random);
  return summonUnit(at, id, cost, true, isFriend);
}

float BattleGameManager::fieldTop() const { return kFieldTop; }

// Gives -1 when there is nothing to count down: in a boss battle, or once the last entry is in.
float BattleGameManager::chestSecondsLeft() const {
  // The box starts to vanish when the last entry enters: the entries' delays still to come.
  if (isBossBattle || spawnCount >= enemyTotal) return -1;
  float left = std::max(nextSpawnTime, 0.f);
  const bool hard = rules::isHardMode(context_.run.mode());
  // Adds the delay after each coming entry except the last. With 4 entries and 1 released, that is
  // the current timer plus the delays after the second and third, and then the 10 s of vanishing.
  for (int i = spawnCount; i + 1 < enemyTotal; ++i) {
    const CardData* c = cards().getCardData(enemyList[static_cast<size_t>(i)]);
    left += rules::handicappedEntryDelay(rules::rosterDelay(c ? c->cost : 0, hard),
                                         context_.run.handicaps());
  }
  return left + kBoxVanishSeconds;
}

// On false, `seconds` and `x` keep what the caller had in them.
bool BattleGameManager::nextEntry(float& seconds, float& x) const {
  if (!entryDrawn_ || isGameEnd) return false;
  seconds = std::max(nextSpawnTime, 0.f);
  x = entryX_;
  return true;
}

void BattleGameManager::suspendToTitle() {
  if (isGameEnd) return;
  // The battle stops for good; the title's resume steps into the next stage from the one
  // recorded, so the record names the stage before this one. Its shop count stays below the
  // shop rule's first chance, or the resume could draw a shop in this battle's place.
  isPaused = true;
  isGameEnd = true;
  battle_music::stop(engine());
  context_.run.resume(replayRecord(playerUnitControl->hp), context_.run.continued(),
                      context_.run.boughtNothing());
  context_.sceneFlow().backToTitle(true);
}

SaveData::SuspensionData BattleGameManager::replayRecord(int hp) const {
  // Before the first frame the run is still as the battle will begin with it.
  SaveData::SuspensionData s =
      startSuspension_.haveSuspension ? startSuspension_ : context_.run.suspension();
  // Stage 7 is recorded as 6, and 0 stays 0. The HP is held between 1 and the maximum, so a
  // resumed run never starts with a fallen hero.
  s.stage = std::max(s.stage - 1, 0);
  s.stagesSinceShop = std::clamp(s.stagesSinceShop - 1, 0, rules::kShopAtEarliest - 2);
  s.hp = std::clamp(hp, 1, s.hpMax);
  return s;
}

// The defeat test has to come first, because a lost battle has `isGameEnd` set too and would
// otherwise be kept like a won one. In mid-fight the hero's starting HP is recorded, unlike in
// suspendToTitle, which keeps the HP of the moment.
std::optional<SaveData::SuspensionData> BattleGameManager::keptOnClose() const {
  const PlayerUnit* hero = playerUnitControl.get();
  if ((hero && hero->hp <= 0) || (gameoverPanel && gameoverPanel->activeSelf()))
    return std::nullopt;
  if (isGameEnd) return context_.run.suspension();
  const int startHp = startSuspension_.haveSuspension ? startSuspension_.hp : context_.run.hp();
  return replayRecord(startHp);
}

void BattleGameManager::decRemainEnemy() { remainEnemy = std::max(remainEnemy - 1, 0); }

void BattleGameManager::addRemainEnemyNum() { remainEnemy += 1; }

void BattleGameManager::summonTalkEnemy(Vec3 position, CardId id) {
  int cost = 0;
  summonUnit(position, id, cost, false, false);
  // summonUnit leaves the tally alone, so the enemy brought by the talk is added here; endTests
  // would not wait for it otherwise.
  addRemainEnemyNum();
}

void BattleGameManager::addPlayerTreasureRandom(Vec3 pos) {
  engine::GameObject& pop = battle_effects::makeTreasureGet(engine(), {pos.x, pos.y + 0.7f, 0});
  // The box always pays: when the draw yields no treasure, gold is given instead.
  if (auto won = box_treasure::draw(treasures(), context_.run.treasures(), context_.random)) {
    box_treasure::give(context_.run, treasures(), *won, pop);
  } else {
    context_.run.earnGold(rules::kBoxFallbackGold);
  }
  playOneShot(getTreasureSe);
  // Relative, so 1 is a distance and not a target height: the picture rises from 0.7 to 1.7 above
  // `pos.y` in the second before it is removed.
  engine::doLocalMoveY(pop, 1, 1)->setRelative();
  engine::ObjectRef ref(pop);
  DelayMethod::delay(pop, 1, [ref] {
    if (ref) ref->destroy();
  });
}

void BattleGameManager::bossTalkDead(bool isSheep) {
  BattleTalk talk = BattleTalk::of(talkManager.get());
  auto& start = isSheep ? talk.sheepBattleDeadTalkStart : talk.originBattleDeadTalkStart;
  if (!start) return;  // nobody would resume the battle; the boss simply falls
  // Paused before the talk begins; the dialogue's resumeFromTalk clears it again.
  isPaused = true;
  start();
}
