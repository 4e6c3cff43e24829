/*
 * Collects card and treasure ids while the battle or shop scene is active and hands them to the
 * run history in batches. Both the frame hook and the unload hook call gather, which adds ids to
 * two sets, so repeated sightings collapse into one. Ids met since the last flush live just in
 * those sets until flush passes them to markSeen and empties them.
 */
#include "screens/compendium_meetings.h"

#include <memory>
#include <vector>

#include "battle/unit.h"
#include "core/game_context.h"
#include "core/run_history.h"
#include "core/scene_names.h"
#include "screens/result_panel.h"
#include "screens/shop_panel_manager.h"

CompendiumMeetings& CompendiumMeetings::install(engine::Engine& engine, GameContext& context) {
  // A second call returns the system already added, so one engine keeps a single pair of sets.
  if (auto* s = engine.getSystem<CompendiumMeetings>()) return *s;
  return engine.addSystem(std::make_unique<CompendiumMeetings>(context));
}

namespace {
bool inRun(const engine::Engine& engine) {
  return engine.activeScene() == scene_names::kBattleScene ||
         engine.activeScene() == scene_names::kShopScene;
}
}  // namespace

void CompendiumMeetings::afterUpdate(engine::Engine& engine) {
  if (engine.time().frameCount % kInterval == 0) gather(engine);
}

void CompendiumMeetings::beforeSceneUnload(engine::Engine& engine) {
  // This last look catches what appeared after the latest multiple of kInterval frames, and it
  // must come before the flush.
  gather(engine);
  flush();
}

void CompendiumMeetings::gather(engine::Engine& engine) {
  if (!inRun(engine)) return;
  for (const Unit* u : engine.allListed<Unit>()) {
    const CardData* card = context_.cards().getCardData(u->cardId);
    // The hero and chests have no compendium entry; a unit without card data is still noted.
    if (u->cardId != CardId::Player && (!card || !card->abilities.isChest))
      cards_.insert(u->cardId);
  }
  for (const ResultPanel* p : engine.allListed<ResultPanel>()) {
    // Offers on a hidden reward panel do not count as met.
    if (!p->gameObject().activeInHierarchy()) continue;
    for (const CardData* c : p->cardOffers) {
      if (c) cards_.insert(c->cardId);
    }
    for (const TreasureStruct* t : p->treasureOffers) {
      if (t) treasures_.insert(t->id);
    }
  }
  for (const ShopPanelManager* s : engine.allListed<ShopPanelManager>()) {
    for (const CardData* c : s->cardOffers) {
      if (c) cards_.insert(c->cardId);
    }
    for (const TreasureStruct* t : s->treasureStructs) {
      if (t) treasures_.insert(t->id);
    }
  }
  const RunState& run = context_.run;
  cards_.insert(run.deck().begin(), run.deck().end());
  treasures_.insert(run.treasures().begin(), run.treasures().end());
}

void CompendiumMeetings::flush() {
  if (cards_.empty() && treasures_.empty()) return;
  run_history::markSeen(context_.store, {cards_.begin(), cards_.end()},
                        {treasures_.begin(), treasures_.end()});
  cards_.clear();
  treasures_.clear();
}
