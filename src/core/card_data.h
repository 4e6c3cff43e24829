// One card record: a unit, summoner, boss, treasure box, magic effect or the hero. The records,
// with what each unit's blows do beyond their damage, are data (data/cards.json); the reward
// rarity table is fixed here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/ids.h"
#include "core/language.h"

namespace engine {
class Random;
}

struct CardData {
  using CardId = ::CardId;
  enum class CardType { Fighter, Shooter, Flying, Magic, Tool };
  enum class Rank { Rank1, Rank2, Rank3, Rank4 };

  CardId cardId = CardId::Dog1;
  std::string cardName = "イヌ";
  std::string cardNameEng = "Dog";
  /// Energy needed to play the card; also the seconds an enemy entry waits after it enters.
  int cost = 1;
  std::string describe = "効果なし。";
  std::string descriptionEng = "No effect.";
  /// Template the card builds: "unit" (units, bosses, boxes, the hero) or "magic".
  std::string obj;
  /// Picture name, a key of the picture atlas ("card.Dog2").
  std::string sprite;
  /// Animation set of the unit ("walker", "flyer", "magic", "box", "boss").
  std::string animationSet;
  /// Rarity: shop price, reward draw, and the rank a summoner summons.
  Rank rank = Rank::Rank1;
  bool hasAdvance = false;
  /// The card an upgrade turns this one into; meaningful only with `hasAdvance`.
  CardId advanceId = CardId::Player;
  int hpMax = 10;
  /// Damage of one attack, or of a magic card's hit.
  int power = 1;
  /// Seconds between attacks (summons for cats) at attack rate 1.
  float attackSpeed = 1.0f;
  /// Reach of a shooter's attack (and a shooting boss's search), world units.
  float shotRange = 2.5f;
  CardType cardType = CardType::Fighter;
  /// Walking speed, world units per second.
  float speed = 1.0f;
  /// Units one play (or one enemy entry) puts on the field.
  int unitNum = 1;
  /// Seconds between a story boss's timed moves (the sheep's burst, the origin's calls and
  /// spells); 0 for every other unit.
  float specialPeriod = 0.0f;
  /// The body is frozen against pushes (its own walking still moves it).
  bool isFixedPosition = false;
  /// Radius of a magic card's area, world units.
  float magicRange = 3.0f;
  /// Poison stacks added to a unit that is hit.
  int poison = 0;
  /// Seconds of sleep added to a unit that is hit.
  int sleep = 0;
  /// Seconds of barrier a helping magic card gives.
  int barrier = 0;
  /// Rise of the hero's energy regeneration, in hundredths.
  int concentration = 0;
  /// HP the card costs the hero, percent of the maximum HP.
  int hpCost = 0;
  /// Energy the card gives at once (together with its HP cost).
  int energyGain = 0;
  /// HP a helping magic card restores to each unit in its area.
  int heal = 0;
  /// Power added to every unit a magic card's attack reaches.
  int addPower = 0;
  /// Attack rate added to every unit a magic card's attack reaches.
  float addAttackSpeed = 0.0f;
  /// The magic card helps its own side (barrier, healing) besides its attack part.
  bool isAid = false;
  /// The magic card's attack part also reaches the friendly side.
  bool isEnemyAndFriend = false;

  /// What a unit is and what its blows do beyond their damage (the abilities of docs/cards.md):
  /// named in the card's record, applied by the battle through rules/.
  struct Abilities {
    /// What a unit's blow leaves on what it hits: its `poison` stacks, or its `sleep` seconds.
    enum class HitEffect { None, Poison, Sleep };
    HitEffect onHit = HitEffect::None;
    /// A blow that fells its target feeds the unit: it heals and its attack rises by its power.
    bool feastsOnKill = false;
    /// Every hit it takes, but one that passes barriers (poison), adds to its barrier.
    bool shellWhenHit = false;
    /// Radius of the splash a shot makes where it lands, hitting every opponent there (0: the
    /// shot hits its target alone).
    float splashRadius = 0;
    /// Its shots do the extra damage shots do to flyers.
    bool flyerBonus = true;
    /// One of the starter families the starters' treasures strengthen.
    bool isStarter = false;
    /// Summons units of its rank instead of fighting.
    bool isSummoner = false;
    /// A treasure box: stands still, pays a treasure when broken, vanishes when its time is up.
    bool isChest = false;
    /// A stage boss (and the sheep): drawn large, heavy, and it fights only what is in reach.
    bool isBoss = false;
    /// An enemy flyer that nothing of the player's has hurt for this many seconds dives on the
    /// hero, past every friend in its reach, and stays on it: a flyer out of every friend's
    /// reach or kind would otherwise hold the battle for ever (0: never).
    float swoopsAfter = 0;
    /// A story boss's timed move, every `specialPeriod` seconds.
    enum class SpecialAttack { None, Burst, SpellScript };
    SpecialAttack specialAttack = SpecialAttack::None;
    /// The burst's damage to every opponent within `burstRadius`.
    int burstDamage = 0;
    float burstRadius = 0;
    /// Waits at 0 HP for its defeat talk before it falls.
    bool talksAtDefeat = false;

    /// Drawn large: the bosses and the story bosses.
    bool isLarge() const { return isBoss || specialAttack != SpecialAttack::None; }
  };
  Abilities abilities;
  using HitEffect = Abilities::HitEffect;
  using SpecialAttack = Abilities::SpecialAttack;

  /// Cumulative percentages of Rank1, Rank2, Rank3 per stage band (<= 10, 11-20, > 20).
  static constexpr std::array<std::array<int, 3>, 3> kRankRandomPercent = {{
      {80, 95, 100},
      {10, 80, 100},
      {3, 60, 100},
  }};

  const std::string& getCardName(Language language) const {
    return pick(language, cardName, cardNameEng);
  }
  const std::string& getDescription(Language language) const {
    return pick(language, describe, descriptionEng);
  }

  /// The rarity of one reward card at `stageNum`, from a uniform draw in [0, 100).
  static Rank getRandomRank(int stageNum, engine::Random& random);
  /// The same with the draw `x` (0..99) given.
  static Rank getRandomRank(int stageNum, int x);

  /// The picture a magic card's effect shows on the field: its family's, without the card's rank
  /// badge, which would be blown up over the field ("card.Hammer2" → "spell.Hammer").
  std::string spellPicture() const;
  /// Magic cards whose area circle is shown while dragged.
  static bool isRangeMagic(CardId cardId);
  /// The records never offered in shops or rewards, in removal order.
  static const std::vector<CardId>& specialCards();
};
