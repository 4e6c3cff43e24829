// The story bosses' timed attacks: the electric burst (the sheep's) and the origin's spell script.
#include "battle/battle_host.h"
#include "battle/battle_layers.h"
#include "battle/magic.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/physics/physics.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// Search range for the origin's aim, in world units, wider than the kSearchRange of 3.
constexpr float kOriginAimRange = 11;
// Seconds between the spells of a chain, and between the two concentration casts.
constexpr float kChainGap = 0.5f;
constexpr engine::Color kYellow{1, 0.9215686f, 0.0156863f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

// Charges for one second while the picture turns yellow, then strikes. Damage is dealt in the
// callback, so the opponents hit are those in the radius at that moment, measured from where the
// unit then stands.
void Unit::burstSpecialAttack() {
  const float period = card().specialPeriod;
  if (specialAttackClock < period) return;
  // Subtracting keeps the overshoot: with a period of 10, a clock at 10.02 goes on from 0.02, so
  // the rhythm does not drift.
  specialAttackClock -= period;
  playSe(elecChargeSe);

  // The callback runs a second later, so it holds a checked reference instead of a bare this.
  engine::Ref<Unit> self(this);
  auto burst = [self] {
    Unit* u = self.get();
    if (!u) return;
    u->playSe(u->elecBurstSe);
    GameObject* e = u->electricObject.get();
    e->setActive(true);
    if (auto* g = e->getBehaviour<engine::Graphic>()) {
      g->setColor(engine::Color::white());
      engine::doFade(*g, 0, 0.5f);
    }
    auto* world = u->engine().getSystem<engine::physics::PhysicsWorld>();
    if (!world) return;
    // Physics needs the layer number while the unit keeps the layer name, so the name is mapped
    // here.
    const int layer = u->searchLayer == battle_layers::kEnemyLayer ? battle_layers::kEnemyLayerNum
                                                                   : battle_layers::kFriendLayerNum;
    const CardData& card = u->card();
    for (auto* c :
         world->overlapCircle(u->gameObject().position().xy(), card.abilities.burstRadius, layer)) {
      if (auto* victim = c->gameObject().getBehaviour<Unit>()) {
        // Must be set before decreaseHp, since it names the dealer of the next hit taken.
        victim->hitSource = u->cardId;
        // Neither a shot nor barrier-piercing, so a victim's barrier still halves it.
        victim->decreaseHp(card.abilities.burstDamage, {0, 0, 0}, false, false, false);
      }
    }
  };
  auto* g = spriteObject->getBehaviour<engine::Graphic>();
  auto s = engine::sequence(gameObject());
  // Without a Graphic an equal interval stands in for the tint, which keeps the burst one second
  // after the charge sound.
  if (g)
    s->append(engine::doColor(*g, kYellow, 1));
  else
    s->appendInterval(1);
  s->appendCallback(burst);
  if (g) s->append(engine::doColor(*g, engine::Color::white(), 1));
}

void Unit::originSpecialAttack() {
  if (specialAttackClock < originSpecialAttackPeriod) return;
  // The old period has to be subtracted before the card's replaces it. The first attack comes at
  // the initial 1 s: a clock of 1.01 drops to 0.01, then waits for specialPeriod.
  specialAttackClock -= originSpecialAttackPeriod;
  originSpecialAttackPeriod = card().specialPeriod;
  playSe(elecChargeSe);

  engine::Ref<Unit> self(this);
  auto* g = spriteObject->getBehaviour<engine::Graphic>();
  auto s = engine::sequence(gameObject());
  if (g)
    s->append(engine::doColor(*g, kRed, 1));
  else
    s->appendInterval(1);
  s->appendCallback([self] {
    if (self) self->originPatternStep();
  });
  if (g) s->append(engine::doColor(*g, engine::Color::white(), 1));
}

// The spell gets the unit's parent, so it is a sibling and not a child that moves with the unit.
// Its card and side are filled in right after it is made.
void Unit::castSpell(CardId id, Vec3 at, bool isEnemyMagic) {
  if (!spawner) return;
  Magic& m = spawner->makeMagic(engine(), *context, refs(), at, gameObject().parent());
  m.cardId = id;
  m.isEnemyMagic = isEnemyMagic;
}

// Places the three around the unit: with the unit at (0, 3) they appear at (0, 1), (-1, 2.5) and
// (1, 2).
void Unit::summonTrio(CardId a, CardId b, CardId c) {
  auto* gm = battleHost.get();
  if (!gm) return;
  const Vec3 p = gameObject().position();
  int cost = 0;
  gm->summonUnit({p.x, p.y - 2, p.z}, a, cost, true, false);
  gm->summonUnit({p.x - 1, p.y - 0.5f, p.z}, b, cost, false, false);
  gm->summonUnit({p.x + 1, p.y - 1, p.z}, c, cost, false, false);
}

void Unit::originPatternStep() {
  // Post-increment makes the first step 0. Steps 0 to 9 are scripted, and from 10 on each falls to
  // the default branch.
  const int count = originSpecialAttackCount++;
  Unit* target = searchNearObject(kOriginAimRange);
  // Aims at the nearest opponent in range, else at the hero, else at the unit's own position.
  GameObject* aim = target ? &target->gameObject() : playerObject.get();
  magicPos_ = aim ? aim->position() : gameObject().position();
  const Vec3 p = gameObject().position();
  const Vec3 a{p.x, p.y - 2, p.z};
  const Vec3 aimAt = magicPos_;

  engine::Ref<Unit> self(this);
  // Spells that follow one another at the same aim point, 0.5 s apart.
  auto chain = [self, aimAt](std::vector<CardId> spells) {
    if (!self) return;
    self->castSpell(spells[0], aimAt, true);
    for (size_t i = 1; i < spells.size(); ++i) {
      const CardId id = spells[i];
      // Each delayed cast checks the reference again, because the unit may be gone by then.
      DelayMethod::delay(*self.get(), kChainGap * static_cast<float>(i), [self, id, aimAt] {
        if (self) self->castSpell(id, aimAt, true);
      });
    }
  };
  // Slows the unit to 0.1 and leaves it there. The second cast follows the unit to its current
  // position.
  auto concentration = [self, p] {
    self->speed = 0.1f;
    self->castSpell(CardId::Concentration2, p, true);
    DelayMethod::delay(*self.get(), kChainGap, [self] {
      if (self) self->castSpell(CardId::Concentration2, self->gameObject().position(), true);
    });
  };

  switch (count) {
    case 0: {
      GameObject* hero = playerObject.get();
      // The only spell of the script cast as non-enemy magic, aimed at the hero.
      castSpell(CardId::Heal1, hero ? hero->position() : p, false);
      break;
    }
    case 1:
    case 5:
      summonTrio(CardId::Dog3, CardId::Pheasant3, CardId::Monkey3);
      // Step 5 repeats step 1's trio and adds a barrier at the point where the first of them
      // appears.
      if (count == 5) castSpell(CardId::Barrier3, a, true);
      break;
    case 2:
      chain({CardId::Sleep3, CardId::Poison3});
      break;
    case 3:
      summonTrio(CardId::Mushroom3, CardId::Chick3, CardId::Squirrel3);
      castSpell(CardId::Barrier3, a, true);
      break;
    case 4:
    case 9:
      concentration();
      break;
    case 6:
      chain({CardId::Sleep3, CardId::Poison3, CardId::Hammer3});
      break;
    case 7:
      summonTrio(CardId::Pig3, CardId::Woodpecker3, CardId::Octopus3);
      break;
    case 8:
      summonTrio(CardId::Turtle3, CardId::Hornet3, CardId::Tapir3);
      break;
    default:
      // Drawn anew at each step: 0 brings the trio with a barrier, anything else a chain whose
      // last spell comes at 1.5 s.
      if (context->random.range(0, 2) == 0) {
        summonTrio(CardId::Dog4, CardId::Pheasant4, CardId::Monkey4);
        castSpell(CardId::Barrier3, a, true);
      } else {
        chain({CardId::Sleep3, CardId::Poison3, CardId::Hammer3, CardId::Hammer3});
      }
      break;
  }
}
