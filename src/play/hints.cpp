/*
 * Decides whether a first-time hint goes on show. notice looks the hint's flag up in the store
 * and, while it is unset, passes the hint to the HintDisplay the engine holds. Only markAllSeen
 * writes flags here, so a call to notice leaves the hint unseen by itself.
 */
#include "play/hints.h"

#include "core/game_context.h"

namespace hints {

const std::string& storeKey(HintId id) {
  // Asked on every back attack of a battle: the names are made once.
  static const std::string kFlyer = "HINT_SEEN_FLYER", kBackAttack = "HINT_SEEN_BACK_ATTACK",
                           kChest = "HINT_SEEN_CHEST", kMagicCard = "HINT_SEEN_MAGIC_CARD",
                           kShopKey = "HINT_SEEN_SHOP", kRubyShop = "HINT_SEEN_RUBY_SHOP",
                           kLastEnemy = "HINT_SEEN_LAST_ENEMY";
  switch (id) {
    case HintId::Flyer:
      return kFlyer;
    case HintId::BackAttack:
      return kBackAttack;
    case HintId::Chest:
      return kChest;
    case HintId::MagicCard:
      return kMagicCard;
    case HintId::RubyShop:
      return kRubyShop;
    case HintId::LastEnemy:
      return kLastEnemy;
    case HintId::Shop:
      break;
  }
  return kShopKey;
}

bool seen(engine::KeyValueStore& store, HintId id) { return store.getInt(storeKey(id), 0) != 0; }

void markAllSeen(engine::KeyValueStore& store) {
  // A hint left out of kAll would stay unseen; the one commit follows all the writes.
  for (HintId id : kAll) store.setInt(storeKey(id), 1);
  store.commit();
}

void installDisplay(engine::Engine& engine, std::unique_ptr<HintDisplay> display) {
  engine.addSystem(std::move(display));
}

bool notice(engine::Engine& engine, GameContext& context, HintId id) {
  // A seen hint asks nothing more: most calls end here.
  if (seen(context.store, id)) return false;
  auto* display = engine.getSystem<HintDisplay>();
  // With no display installed this is false, just as for a seen hint.
  return display && display->show(context, id);
}

}  // namespace hints
