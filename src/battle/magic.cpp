#include "battle/magic.h"

#include <algorithm>

#include "battle/player_unit.h"
#include "battle/treasures_owned.h"
#include "battle/unit.h"
#include "core/card_list.h"
#include "core/global_parameter.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "presentation/se_manager.h"

namespace {
constexpr float kFallHeight = 3;
constexpr float kFallSeconds = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr float kExpandScale = 11;

// The values one query applies to each unit it finds.
struct Blow {
  int damage = 0;
  int poison = 0;
  int sleep = 0;
  int addPower = 0;
  float addAttackSpeed = 0;
};

void apply(Unit& u, const Blow& b) {
  if (b.damage != 0) u.decreaseHp(b.damage, {0, 0, 0}, false, false, false);
  if (b.poison != 0) u.increasePoison(b.poison);
  if (b.sleep != 0) u.sleep += static_cast<float>(b.sleep);
  if (b.addPower != 0) u.powerBuff += b.addPower;
  if (b.addAttackSpeed != 0) u.attackSppedBuff += b.addAttackSpeed;
}
}  // namespace

void Magic::start() {
  if (!cardList) cardList = &CardList::shared();
  cardData = cardList->getCardData(cardId);
  engine::GameObject& self = gameObject();
  const engine::Vec3 p = self.position();
  self.setPosition({p.x, p.y + kFallHeight, 0});
  if (isEnemyMagic) {
    searchLayer = TagManager::FRIEND_LAYER;
    aidSearchLayer = TagManager::ENEMY_LAYER;
  }
  auto* g = self.getBehaviourInChildren<engine::Graphic>();
  if (auto* sprite = dynamic_cast<engine::Sprite*>(g); sprite && cardData) {
    sprite->setPicture(cardData->sprite);
  }
  if (g) g->setAlpha(std::min(g->alpha(), 0.3f));

  engine::Ref<Magic> ref(this);
  auto s = engine::sequence(self);
  auto fall = engine::doMove(self, {p.x, p.y, 0}, kFallSeconds);
  fall->setEase(engine::Ease::InQuad);
  s->append(fall);
  if (g) s->join(engine::doFade(*g, 1, kFallSeconds));
  s->appendCallback([ref] {
    if (ref) ref->resolve();
  });
  s->append(engine::doScale(self, kExpandScale, kFadeSeconds));
  if (g) s->join(engine::doFade(*g, 0, kFadeSeconds));
  s->onComplete([ref] {
    if (ref) ref->gameObject().destroy();
  });
}

void Magic::resolve() {
  if (!cardData) return;
  attack();
  if (cardData->isAid) aid();
  if (!isEnemyMagic) notRangeEffect();
  if (auto* o = engine().find(TagManager::SE_MANAGER_TAG)) {
    if (auto* player = o->getBehaviour<SEManager>()) player->playOneShot(se);
  }
}

std::vector<Unit*> Magic::unitsAround(const std::string& layer) const {
  std::vector<Unit*> out;
  auto* world = engine().getSystem<engine::physics::PhysicsWorld>();
  if (!world) return out;
  const int number = layer == TagManager::FRIEND_LAYER ? TagManager::FRIEND_LAYER_NUM
                                                       : TagManager::ENEMY_LAYER_NUM;
  for (auto* c : world->overlapCircle(gameObject().position().xy(), cardData->magicRange, number)) {
    if (auto* u = c->gameObject().getBehaviour<Unit>()) out.push_back(u);
  }
  return out;
}

void Magic::attack() {
  const CardData& c = *cardData;
  Blow bonused{c.power, c.poison, c.sleep, c.addPower, c.addAttackeSpeed};
  if (!isEnemyMagic) {
    if (bonused.damage != 0 && owns(TreasureId::Hakkero)) bonused.damage += 3;
    if (bonused.poison != 0 && owns(TreasureId::Flask)) bonused.poison += 1;
    if (bonused.sleep != 0 && owns(TreasureId::Pillow)) bonused.sleep += 1;
  }
  for (Unit* u : unitsAround(searchLayer)) apply(*u, bonused);
  if (c.isEnemyAndFriend) {
    const Blow raw{c.power, c.poison, c.sleep, c.addPower, c.addAttackeSpeed};
    for (Unit* u : unitsAround(TagManager::FRIEND_LAYER)) apply(*u, raw);
  }
}

void Magic::aid() {
  const CardData& c = *cardData;
  int barrier = c.barrier;
  if (!isEnemyMagic && barrier != 0 && owns(TreasureId::Buckler)) barrier += 2;
  for (Unit* u : unitsAround(aidSearchLayer)) {
    if (barrier != 0) u->barrier += static_cast<float>(barrier);
    if (c.heal != 0) u->increaseHp(c.heal);
  }
}

void Magic::notRangeEffect() {
  const CardData& c = *cardData;
  engine::GameObject* heroObject = engine().find(TagManager::PLAYER_TAG);
  auto* hero = heroObject ? heroObject->getBehaviour<PlayerUnit>() : nullptr;
  if (!hero) return;
  if (c.consentration != 0) {
    const int percent = c.consentration + (owns(TreasureId::Cushion) ? 10 : 0);
    hero->energyPoolHosei += static_cast<float>(percent) / 100;
  }
  if (c.hpCost != 0) {
    const long long share = owns(TreasureId::Fan) ? 70 : 100;
    const long long cost = std::max(
        0LL, static_cast<long long>(GlobalParameter::getHPMax()) * share * c.hpCost / 10000);
    hero->decreaseHp(static_cast<int>(cost), {0, 0, 0}, false, true, false);
    hero->increaseEnergy(static_cast<float>(c.getEnergyVal));
  }
}
