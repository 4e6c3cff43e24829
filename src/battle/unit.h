// A fighter on the battlefield: the player's units, the enemies, the bosses, the summoner cats,
// the treasure box and (through PlayerUnit) the hero. Reads its card when it starts, then every
// frame runs its status timers, looks for the nearest opponent, walks to it and attacks it.
#pragma once

#include <string>
#include <vector>

#include "battle/battle_refs.h"
#include "battle/damage_color.h"
#include "core/card_data.h"
#include "core/ids.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/tween.h"

class BattleHost;
class Bullet;
class Magic;
class SEManager;
struct GameContext;

namespace engine {
class Animator;
namespace ui {
class Gauge;
}
}  // namespace engine

/// What a unit builds while it fights, handed in by the template that built the unit (it knows
/// the bullet and magic templates; the unit does not).
class UnitSpawner {
 public:
  virtual Bullet& makeBullet(engine::Engine& engine, const BattleRefs& refs, engine::Vec3 at,
                             engine::GameObject* parent) const = 0;
  virtual Magic& makeMagic(engine::Engine& engine, GameContext& context, const BattleRefs& refs,
                           engine::Vec3 at, engine::GameObject* parent) const = 0;

 protected:
  ~UnitSpawner() = default;
};

class Unit : public engine::Behaviour {
 public:
  /// Cards come from the context's catalog; the run's treasures and HP from its run.
  explicit Unit(GameContext& context) : context(&context) {}
  ~Unit() override;
  /// Joins the engine's list of units (a bot reads the battle without a walk over every object).
  void onAttach() override;

  /// How far a unit looks for an opponent to go for.
  static constexpr float kSearchRange = 3;
  /// How far a fighter's or a flyer's blow reaches, world units.
  static constexpr float kMeleeReach = 1;
  /// How far the units of `card` hit from: a shooter's shot range, else kMeleeReach.
  static float reachOf(const CardData& card);

  /// Set by the summoner before the unit starts.
  CardId cardId = CardId::Dog1;
  /// The record of `cardId`, looked up at start (owned by the catalog).
  const CardData* unitData = nullptr;
  /// The player's side (hand units, friendly summons, the hero); set before start.
  bool isFriend = false;
  int hp = 0;
  /// Walking speed, units per second.
  float speed = 0;

  // Parts of the unit's object, made by its template.
  engine::ObjectRef spriteObject;
  engine::ObjectRef attackPosObject;
  engine::ObjectRef flyPosObject;
  engine::ObjectRef barrierObject;
  engine::ObjectRef friendCircleObject;
  engine::ObjectRef electricObject;
  /// The side-coloured rim hugging the picture and the side's badge at its feet (optional: a
  /// unit built without them shows its side on its base and HP bar only).
  engine::ObjectRef rimObject;
  engine::ObjectRef badgeObject;
  /// Builds the unit's shots and spells; set by its template with the parts.
  const UnitSpawner* spawner = nullptr;
  /// The HP bar under the battle canvas; made at start.
  engine::ObjectRef hpUI;

  /// Seconds accumulated towards the next attack or summon.
  float attackClock = 0;
  /// Seconds accumulated towards the next special attack.
  float specialAttackClock = 0;
  /// Seconds since an enemy flyer was last hurt, towards its swoop (CardData::swoopsAfter).
  float unhurtClock = 0;
  /// The flyer has swooped: it goes for the hero alone from now on.
  bool swooping = false;
  /// The origin's special-attack period, seconds.
  float originSpecialAttackPeriod = 1;
  int originSpecialAttackCount = 0;
  /// "Enemy" for friends, "Friend" for enemies.
  std::string searchLayer;
  /// The battle canvas, the hero and the battle the unit fights in, handed in by its maker
  /// (`useRefs`).
  engine::ObjectRef canvasObject;
  engine::ObjectRef targetObject;
  engine::ObjectRef playerObject;
  engine::Ref<BattleHost> battleHost;

  // Sound clips played through the battle's sound player.
  std::string attackSe = "melee_hit";
  std::string deathSe = "death";
  std::string elecChargeSe = "electric_charge";
  std::string elecBurstSe = "electric_burst";
  std::string lifeUpSe = "life_up";
  engine::Ref<SEManager> seManager;

  /// From this unit to its current target (not normalised).
  engine::Vec3 unitDir;
  int poison = 0;
  float poisonTimer = 0;
  /// Seconds of sleep left.
  float sleep = 0;
  /// Seconds of barrier left.
  float barrier = 0;
  /// Added to every attack's power.
  int powerBuff = 0;
  /// Added to the attack-clock rate of 1.
  float attackSpeedBuff = 0;
  bool isVanishing = false;
  float vanishingTimer = 0;
  bool isDeadForTalk = false;
  engine::TweenPtr attackTweener;
  engine::TweenPtr damageTweener;
  /// The animation player of the picture; its set is the card's animation set.
  engine::Ref<engine::Animator> animator;
  /// The pose's play speed: 1 normally, 0 while asleep (frozen pose).
  float animationSpeed = 1;

  /// Takes the battle's references; the maker calls it before the unit starts.
  void useRefs(const BattleRefs& refs);
  /// The references the unit hands on to what it makes (its shots and spells).
  BattleRefs refs() const { return {battleHost, playerObject, canvasObject, seManager}; }

  void start() override;
  void update() override;

  /// Who dealt the next hit this unit takes (the hero's hit log names it); set by the attacker.
  CardId hitSource = CardId::Player;
  /// Where the attacker of the next hit stood, when `hitFromKnown` (set with `hitSource`).
  engine::Vec3 hitFrom;
  bool hitFromKnown = false;
  /// Takes a hit; returns the HP left. `attackDir` is the direction the hit travels.
  virtual int decreaseHp(int damage, engine::Vec3 attackDir, bool isShot, bool ignoresBarrier,
                         bool isPoison);
  virtual void increaseHp(int val);
  virtual void dead();
  virtual void showHPUI(int hp, int hpMax);

  void increasePoison(int val);
  int getHP() const { return hp; }
  /// Fades out and disappears after `time` seconds (no death effects, no payout).
  void vanishUnit(float time);

  /// The nearest unit on `searchLayer` within `range`, with the fighter-versus-flyer rule.
  Unit* searchNearObject(float range);
  /// The unit's attack power with the run's treasures and its own buffs.
  int attackWithBonuses(int power) const;
  /// Attack reach: the shot range for shooters, 1 for the rest.
  float getReach() const;
  bool isFlying() const;
  const CardData& card() const { return *unitData; }
  /// The maximum HP: the card's, or the run's for the hero.
  int maxHp() const;

  // Story bosses' timed moves (the card's specialAttack), tried every unpaused frame.
  /// A burst of the card's damage on every opponent within its radius.
  void burstSpecialAttack();
  /// The origin's script of calls and spells.
  void originSpecialAttack();

 protected:
  /// The frame step shared with the hero.
  void unitStep();
  void countTimeStatus(float dt);
  void attack(engine::Vec3 heading, Unit& target);
  void summon();
  void walk(const Unit& target, float dt);
  /// Puts a unit pushed above the battle's field back on its top line.
  void keepBelowFieldTop();
  /// The number of a hit or a heal, starting on the unit itself.
  void showDamageUI(int val, const DamageLook& look);
  /// A hit of `val` landed: the flash, and the cue of a back attack or a shot at a flyer.
  void showHitFeedback(int val, bool flyingShot, bool backAttack);
  /// The words where a chest left the field unbroken.
  void sayChestEscaped();
  void playSe(const std::string& clip);
  void spawnDeathBurst();
  bool battlePaused() const;
  engine::physics::CircleBody* body() const;
  /// The template's parts are all there (each missing one is logged).
  bool hasParts() const;
  GameContext* context = nullptr;

 private:
  void originPatternStep();
  void castSpell(CardId id, engine::Vec3 at, bool isEnemyMagic);
  void summonTrio(CardId a, CardId b, CardId c);
  void faceSprite();
  /// Colours the rim and shows the badge for the unit's side and picture.
  void showSide();
  /// Switches the looping pose between "walk" and "idle".
  void setLoopPose(const char* state);
  engine::Vec3 magicPos_;
  engine::CachedBehaviour<engine::ui::Gauge> hpGauge_;
  /// The share of HP the bar's gauge was last set to (-1: not yet).
  float hpShown_ = -1;
  /// `searchLayer` as a collision layer number, resolved at start.
  int searchLayerNumber_ = 10;
  engine::Engine* listedIn_ = nullptr;
  /// Whether the barrier's picture was last shown (-1: not yet set): it is touched only when
  /// that changes, not every frame.
  signed char barrierShown_ = -1;
};
