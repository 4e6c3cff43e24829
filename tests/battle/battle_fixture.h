// A headless battlefield for the battle's rule tests: a small hand-built card catalog (every id
// has a plain record that a test may change), the physics world, the sound player, the battle
// canvas, a hero, a battle manager and talk hooks that record which talk started.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_game_manager.h"
#include "battle/battle_prefabs.h"
#include "battle/battle_talk.h"
#include "battle/deck_control.h"
#include "battle/hand.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/stage_table.h"
#include "core/treasure.h"
#include "dialogue/talk_manager.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"
#include "support/game_fixture.h"
#include "support/run_setup.h"

namespace battle_test {

using CardType = CardData::CardType;

/// Every id with a plain fighter record: 10 HP, power 1, one attack a second, cost 1, with the
/// abilities it has in the game (a pig feasts, a box is a chest).
inline std::vector<CardData> plainCatalog() {
  std::vector<CardData> records;
  for (int i = 0; i < kCardIdCount; ++i) {
    CardData d;
    d.cardId = static_cast<CardId>(i);
    d.abilities = testing_support::shippedCatalogs().cards.getCardData(d.cardId)->abilities;
    d.speed = 1;
    d.obj = "unit";
    records.push_back(d);
  }
  return records;
}

/// Every treasure: ids 0-9 Rank1, 10-19 Rank2, 20-29 Rank3.
inline std::vector<TreasureStruct> plainTreasures() {
  std::vector<TreasureStruct> records;
  for (int i = 0; i < kTreasureIdCount; ++i) {
    TreasureStruct t;
    t.id = static_cast<TreasureId>(i);
    t.rank = static_cast<TreasureStruct::Rank>(i / 10);
    t.sprite = "treasure." + std::string(treasureIdName(t.id));
    // The tests check the shipped treasures' effects.
    t.effects = testing_support::shippedCatalogs().treasures.findTreasure(t.id)->effects;
    records.push_back(t);
  }
  return records;
}

class BattleFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    battleContext.random.seed(kSeed);
    engine.useRandom(battleContext.random);
    profile().init();
    // Far from every test's units: the hero never joins a fight by accident.
    rec(CardId::Player).hpMax = 70;
    rec(CardId::Player).speed = 0;
    rec(CardId::Player).isFixedPosition = true;
    physics = &engine::physics::PhysicsWorld::of(engine);
    auto& se = engine.createObject("SeManager");
    sounds = &se.addBehaviour<SeManager>();
    ScenePlayers::of(engine).effects = sounds;
    auto& canvas = engine.createObject("MainCanvas");
    canvasObject = &canvas;
    auto& talk = engine.createObject("TalkManager");
    auto& hooks = talk.addBehaviour<BattleTalkHooks>().hooks;
    hooks.tutorialStart = [this](engine::Vec3 p) {
      talks.push_back("tutorial@" + std::to_string(p.x));
    };
    hooks.sheepBattleTalkStart = [this] { talks.emplace_back("sheep"); };
    hooks.sheepBattleDeadTalkStart = [this] { talks.emplace_back("sheepDead"); };
    hooks.originBattleTalkStart = [this] { talks.emplace_back("origin"); };
    hooks.originBattleDeadTalkStart = [this] { talks.emplace_back("originDead"); };
    hooks.playerDeadTalkStart = [this] { talks.emplace_back("playerDead"); };
    talkObject = &talk;
  }

  /// The record of `id`, to change before the battle starts.
  CardData& rec(CardId id) { return cards.entries[static_cast<size_t>(id)]; }

  /// The hero at `at` and the battle manager; the manager sets the stage up when it starts.
  void startBattle(engine::Vec3 heroAt = {0, -40, 0}, bool withManager = true) {
    auto& heroObject = engine.createObject("Player");
    heroObject.setPosition(heroAt);
    hero = &heroObject.addBehaviour<PlayerUnit>(battleContext);
    battle_prefabs::buildUnitParts(heroObject, *hero);
    if (withManager) {
      auto& gmObject = engine.createObject("GameManager");
      manager = &gmObject.addBehaviour<BattleGameManager>(battleContext);
      manager->talkManager = *talkObject;
      // A real dialogue (tests of the talks) is handed the battle, as the battle's builder does.
      if (auto* talk = talkObject->getBehaviour<TalkManager>()) talk->useBattle(*manager, gmObject);
      manager->playerObject = heroObject;
      auto& result = engine.createObject("ResultPanel");
      result.setActive(false);
      manager->resultPanel = result;
      auto& over = engine.createObject("GameoverPanel");
      over.setActive(false);
      manager->gameoverPanel = over;
      manager->canvasObject = *canvasObject;
      manager->seManager = sounds;
    }
    hero->useRefs(refs());
    if (deck) {
      for (const engine::ObjectRef& slot : deck->handObjects) {
        slot->getBehaviour<Hand>()->battle = refs();
      }
    }
    engine.stepFrames(1);
  }

  /// What the battle hands the objects made in it, as the scene's builder makes it.
  BattleRefs refs() const {
    return {manager, hero ? engine::ObjectRef(hero->gameObject()) : engine::ObjectRef(),
            canvasObject, sounds};
  }

  /// The four hand slots and the deck; call before startBattle.
  void addDeck() {
    auto& deckObject = engine.createObject("Deck");
    deck = &deckObject.addBehaviour<DeckControl>(battleContext);
    for (int i = 0; i < 4; ++i) {
      auto& slot = engine.createObject("Hand" + std::to_string(i));
      slot.addBehaviour<Hand>(battleContext);
      deck->handObjects.emplace_back(slot);
      if (i == 3) {
        slot.setActive(false);
        deck->fourthHandPanel = slot;
      }
    }
  }

  void goToStage(int stageNum) {
    while (run().stage() < stageNum) run().nextStage();
  }

  RunState& run() { return battleContext.run; }
  SaveData profile() { return battleContext.profile(); }
  /// Exactly these treasures, without their pickup effects.
  void ownTreasures(std::vector<TreasureId> owned) {
    testing_support::setUpRun(run(), {.treasures = std::move(owned)});
  }
  void setMode(Mode mode) { testing_support::setUpRun(run(), {.mode = mode}); }
  void setReleasePower(int power) { testing_support::setUpRun(run(), {.releasePower = power}); }

  /// A unit of `id` at `at`, started on the next frame.
  Unit& spawn(CardId id, engine::Vec3 at, bool isFriend) {
    Unit& u = battle_prefabs::makeUnit(engine, battleContext, refs(), at);
    u.cardId = id;
    u.isFriend = isFriend;
    return u;
  }

  /// Steps whole seconds of game time at 60 frames a second.
  void seconds(float s) { engine.stepFrames(static_cast<int>(s * 60 + 0.5f)); }

  std::vector<Unit*> unitsOf(CardId id) {
    std::vector<Unit*> out;
    for (auto* u : engine.findBehaviours<Unit>()) {
      if (u->cardId == id && u->started()) out.push_back(u);
    }
    return out;
  }

  int played(const std::string& clip) const {
    int n = 0;
    for (const auto& c : sounds->played()) n += c == clip ? 1 : 0;
    return n;
  }

  /// Small card and treasure catalogs; the game's own script, for the battle's talks.
  Catalogs catalogs{CardCatalog(plainCatalog()), Treasure(plainTreasures()), StageTable(),
                    TalkScript::fromFile("data/script.json")};
  CardCatalog& cards = catalogs.cards;
  Treasure& treasureCatalog = catalogs.treasures;
  /// The game's context over the small catalogs; its run is the shared one the tests set.
  GameContext battleContext{catalogs, store_, Language::English};
  engine::Engine engine;
  engine::physics::PhysicsWorld* physics = nullptr;
  SeManager* sounds = nullptr;
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* talkObject = nullptr;
  PlayerUnit* hero = nullptr;
  DeckControl* deck = nullptr;
  BattleGameManager* manager = nullptr;
  std::vector<std::string> talks;
};

}  // namespace battle_test
