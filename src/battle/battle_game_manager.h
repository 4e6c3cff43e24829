// The controller of one battle, on the "GameManager" object: decides what the stage fights,
// releases the roster, summons units for everyone, pays the treasure box and decides the end.
// Its two public flags pause (`isPaused`) and end (`isGameEnd`) the whole battle.
#pragma once

#include <functional>
#include <optional>

#include <string>
#include <vector>

#include "battle/battle_host.h"
#include "battle/battle_refs.h"
#include "core/card_data.h"
#include "core/ids.h"
#include "core/save_data.h"
#include "dialogue/talk_battle.h"
#include "engine/math.h"
#include "engine/object.h"

class CardCatalog;
class PlayerUnit;
class SeManager;
class Treasure;
struct GameContext;

class BattleGameManager : public BattleHost, public TalkBattle {
 public:
  explicit BattleGameManager(GameContext& context) : context_(context) {}
  ~BattleGameManager() override;
  /// Joins the engine's list of battle managers (found every frame by a bot's runner).
  void onAttach() override;

  // Scene references.
  /// The hero's object (required).
  engine::ObjectRef playerObject;
  /// The canvas of the units' HP bars and damage numbers, and the sound player: handed with
  /// the hero to every unit the battle puts on the field.
  engine::ObjectRef canvasObject;
  engine::Ref<SeManager> seManager;
  /// The hero's behaviour, found on `playerObject` at start (required).
  engine::Ref<PlayerUnit> playerUnitControl;
  /// The energy readout; its ui::Text shows the energy rounded down.
  engine::ObjectRef energyUi;
  /// The object of the dialogue engine (BattleTalk hooks).
  engine::ObjectRef talkManager;
  /// Where summoned units and effects are parented (the battlefield); root when absent.
  engine::ObjectRef fieldObject;

  /// Seconds until the next roster entry enters.
  float nextSpawnTime = 1;
  int spawnCount = 0;
  std::vector<CardId> spawnOrder;
  int enemyTotal = 4;
  std::vector<float> spawnXs{-3, 0, 3};
  std::vector<float> boxSpawnXs{-1.5f, 1.5f};
  int remainEnemy = 0;
  /// The stage-clear and game-over panels; scene (required).
  engine::ObjectRef resultPanel;
  engine::ObjectRef gameoverPanel;
  /// Shows the result panel laid out in the same frame (its first frame is never an empty
  /// one); when unset the panel is only activated.
  std::function<void()> showResult;
  std::string enemyAppearSe = "enemy_appear";
  std::string getTreasureSe = "treasure_get";
  bool isGameEnd = false;
  bool isBossBattle = false;
  std::vector<engine::ObjectRef> bosses;
  engine::ObjectRef treasureBox;
  bool isNodamage = true;
  bool isPaused = false;
  bool isFirstUpdate = true;

  void start() override;
  void update() override;

  /// What the battle hands every object made in it: itself, the hero, the canvas, the sounds.
  BattleRefs refs() { return {this, playerObject, canvasObject, seManager}; }

  // What the units ask of the battle.
  bool battleStopped() const override { return isPaused; }
  bool battleEnded() const override { return isGameEnd; }
  engine::GameObject* field() const override { return fieldObject.get(); }
  /// Puts `unitNum` copies of the card's unit at `at`; `cost` receives the card's cost.
  std::vector<engine::GameObject*> summonUnit(engine::Vec3 at, CardId cardId, int& cost,
                                              bool isSound, bool isFriend) override;
  std::vector<engine::GameObject*> summonUnitRandom(engine::Vec3 at, CardData::Rank rank, int& cost,
                                                    bool isFriend) override;
  void decRemainEnemy() override;
  /// The treasure box's payout at `pos`: an unowned lower-rarity treasure, else 50 gold.
  void addPlayerTreasureRandom(engine::Vec3 pos) override;
  /// Pauses the battle for a story boss's defeat talk.
  void bossTalkDead(bool isSheep) override;
  void heroWasHit() override { isNodamage = false; }
  float chestSecondsLeft() const override;
  float fieldTop() const override;

  void addRemainEnemyNum();
  void startGameOver() override;
  void stageClear();

  // What the dialogue asks of the battle.
  void resumeFromTalk() override { isPaused = false; }
  void summonTalkEnemy(engine::Vec3 position, CardId id) override;

  /// Leaves for the title in the middle of the battle, the run kept as suspended the way the
  /// title resumes it: at the state this battle began with (the hero's HP as it is now), so
  /// the resumed run plays this stage again.
  void suspendToTitle();
  /// What to keep of the run when the game is closed now: in the fight, the state this battle
  /// began with, so the resumed run plays this battle again from its start; once won, the run
  /// as it is (the reward not taken); nothing once the hero has fallen (the run is over).
  std::optional<SaveData::SuspensionData> keptOnClose() const;
  /// Seconds until the next roster entry, and where it will enter (known one second ahead,
  /// for the entry marker); false when no entry is due.
  bool nextEntry(float& seconds, float& x) const;

  /// The catalogs of the game.
  const CardCatalog& cards() const;
  const Treasure& treasures() const;
  /// The current energy readout text.
  std::string energyReadout() const { return energyReadout_; }
  /// True while this battle opens a newcomer's run with the tutorial's drag lesson and the lesson
  /// has not yet ended: the first-time hints wait for it.
  bool lessonPending() const { return lessonDue_ && (!lessonStarted_ || isPaused); }

 private:
  void playOneShot(const std::string& clip);
  void setUpBossStage(int stageNum);
  void setUpOrdinaryStage(int stageNum);
  void releaseRoster(float dt);
  void endTests();
  void startStoryTalk();
  void firstDeathCheck();
  void bossClear();
  /// The record the title resumes into this battle from, the hero at `hp`.
  SaveData::SuspensionData replayRecord(int hp) const;
  GameContext& context_;
  std::string energyReadout_;
  SaveData::SuspensionData startSuspension_;
  /// The next entry's x once drawn (one second before it enters).
  bool entryDrawn_ = false;
  float entryX_ = 0;
  bool lessonDue_ = false;
  bool lessonStarted_ = false;
  engine::Engine* listedIn_ = nullptr;
};
