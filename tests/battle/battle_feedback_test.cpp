// What a hit, a low HP, a chest and a dragged card show the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/hud/attacker_marker.h"
#include "battle/hud/battle_feedback.h"
#include "battle/hud/camera_shake.h"
#include "battle_fixture.h"
#include "engine/graphic.h"
#include "engine/render/sprite.h"
#include "engine/ui/gauge.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace battle_test {
namespace {

using engine::Vec3;

// Plays short battles and reads back what the player would see or hear: cue texts, sprite colours,
// camera movement, warnings, target marks and the hero's bar. A typical test adjusts card records,
// starts the battle, spawns units or adds the HUD behaviour by hand, then causes a hit or sets the
// HP and steps frames. Records come first because the battle and its units are built from them.
// Sounds are counted from the start of a test, so expected counts add up across its steps. The
// wording of the attacker's direction is checked without any battle.
class BattleFeedbackTest : public BattleFixture {
 protected:
  std::vector<std::string> cues() const {
    std::vector<std::string> out;
    // Cues that ran their course stay, parked out of sight, to be shown again.
    for (auto* cue : engine.findBehaviours<HitCue>()) {
      if (cue->gameObject().activeInHierarchy()) out.push_back(cue->text);
    }
    return out;
  }
};

// One hit and the cue it should pop. The victim walks along {0, -1, 0}, so an attackDir of the
// same direction comes from behind and the opposite one from the front. An empty expected list
// also means no sound.
struct CueCase {
  const char* name;
  bool victimFlies;
  bool shot;
  Vec3 attackDir;
  std::vector<std::string> expected;
};

class HitCueTest : public BattleFeedbackTest, public testing::WithParamInterface<CueCase> {};

TEST_P(HitCueTest, OnlyAGoodMatchUpPopsItsCueAndSound) {
  const CueCase& c = GetParam();
  rec(CardId::Dog1).hpMax = 100;
  if (c.victimFlies) rec(CardId::Dog1).cardType = CardType::Flying;
  startBattle();
  Unit& victim = spawn(CardId::Dog1, {0, 0, 0}, false);
  engine.stepFrames(1);
  // Set after the frame that starts the unit and right before the hit, so no update can turn the
  // victim in between. The cue is also read without a further frame, so it has to appear within
  // decreaseHp itself.
  victim.unitDir = {0, -1, 0};  // walking down the field
  victim.decreaseHp(2, c.attackDir, c.shot, false, false);
  EXPECT_EQ(cues(), c.expected);
  EXPECT_EQ(played("good_hit"), c.expected.empty() ? 0 : 1);
}

// The flyer struck in melee is hit from the side, so neither being a flyer nor a sideways blow
// earns a cue. When both bonuses apply they share one combined text and one sound, not two of
// each.
INSTANTIATE_TEST_SUITE_P(
    Hits, HitCueTest,
    testing::Values(
        CueCase{"FromTheFront", false, false, {0, 1, 0}, {}},
        CueCase{"FromBehind", false, false, {0, -1, 0}, {"Back attack!"}},
        CueCase{"ShotAtAFlyer", true, true, {0, 1, 0}, {"Effective!"}},
        CueCase{"FlyerStruckInMelee", true, false, {1, 0, 0}, {}},
        CueCase{"ShotAtAFlyerFromBehind", true, true, {0, -1, 0}, {"Effective back attack!"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleFeedbackTest, UnitsLookTowardsWhatTheyGoFor) {
  // The pictures look left as drawn; a unit going right is mirrored.
  rec(CardId::Player).isFixedPosition = true;
  // The hero stands between the two foes instead of at the fixture's far default, and his record
  // keeps him in place. The foe at x = -2 must therefore head right and the one at x = 2 left.
  startBattle({0, 0, 0});
  Unit& westOfHero = spawn(CardId::Dog1, {-2, 0, 0}, false);
  Unit& eastOfHero = spawn(CardId::Dog2, {2, 0, 0}, false);
  seconds(0.2f);
  EXPECT_LT(westOfHero.spriteObject->localScale().x, 0);
  EXPECT_GT(eastOfHero.spriteObject->localScale().x, 0);
}

TEST_F(BattleFeedbackTest, AHitFlashesTheUnitInItsSidesColourAndTheFlashFades) {
  rec(CardId::Dog1).hpMax = 100;
  startBattle();
  Unit& foe = spawn(CardId::Dog1, {0, 0, 0}, false);
  // The same card on the other side, so a difference in flash colour can come from the side alone.
  // With 100 HP both units survive the 3 HP hits and can be inspected after the fade.
  Unit& mine = spawn(CardId::Dog1, {3, 0, 0}, true);
  engine.stepFrames(1);
  auto* foeLook = foe.spriteObject->getBehaviour<engine::Graphic>();
  auto* myLook = mine.spriteObject->getBehaviour<engine::Graphic>();
  foe.decreaseHp(3, {0, 1, 0}, false, false, false);
  mine.decreaseHp(3, {0, -1, 0}, false, false, false);
  engine.stepFrames(1);
  // Orange-red on the enemy: red kept, blue taken; blue on the friend: red taken.
  EXPECT_FLOAT_EQ(foeLook->color().r, 1);
  EXPECT_LT(foeLook->color().b, 0.6f);
  EXPECT_LT(myLook->color().r, 0.6f);
  EXPECT_GT(myLook->color().b, 0.9f);
  seconds(0.3f);
  for (auto* g : {foeLook, myLook}) {
    EXPECT_FLOAT_EQ(g->color().r, 1);
    EXPECT_FLOAT_EQ(g->color().g, 1);
    EXPECT_FLOAT_EQ(g->color().b, 1);
  }
}

TEST_F(BattleFeedbackTest, TheHerosHitShakesTheViewUnlessMotionIsReduced) {
  startBattle();
  auto& camera = engine.createObject("Camera");
  camera.setPosition({0, 0, -10});
  // The constructor's flag means reduced motion: this camera may shake, while the one below must
  // ignore its kick.
  auto& shake = camera.addBehaviour<CameraShake>(false);
  auto& still = engine.createObject("StillCamera").addBehaviour<CameraShake>(true);
  engine.stepFrames(1);
  shake.kick();
  still.kick();
  engine.stepFrames(3);
  // Summing both axes accepts a shake in any direction across the view, even if one offset happens
  // to be near zero on this frame.
  EXPECT_GT(std::abs(camera.position().x) + std::abs(camera.position().y), 0.01f);
  EXPECT_FALSE(still.shaking());
  seconds(0.5f);
  EXPECT_FALSE(shake.shaking());
  // Compared exactly, with a depth other than zero: the shake has to restore the camera's own
  // place, not leave a drift or reset it to the origin.
  EXPECT_EQ(camera.position(), Vec3(0, 0, -10));
}

TEST_F(BattleFeedbackTest, LowHpWarnsWithAVignetteAndAHeartbeatThatPulseOnlyWithMotion) {
  rec(CardId::Player).hpMax = 70;
  startBattle();
  auto& vignette = engine.createObject("Vignette", canvasObject);
  auto& image = vignette.addBehaviour<engine::ui::Image>();
  auto& warning = engine.createObject("Warning").addBehaviour<LowHpWarning>(false);
  warning.vignette = vignette;
  warning.hero = hero;
  // 21 of 70 HP must stay quiet for a whole second, while kThreshold itself, set below, already
  // warns: the limit is inclusive.
  run().setHp(21);
  seconds(1);
  EXPECT_FALSE(vignette.activeSelf());
  EXPECT_EQ(played("heartbeat"), 0);

  run().setHp(LowHpWarning::kThreshold);
  engine.stepFrames(2);
  EXPECT_TRUE(vignette.activeSelf());
  EXPECT_EQ(played("heartbeat"), 1);  // at once
  // Taken just after the first beat, when the vignette is strong. It must be fainter 0.8 s later,
  // and by about 1.2 s exactly one more beat has sounded.
  const float swell = image.color().a;
  seconds(0.8f);
  EXPECT_LT(image.color().a, swell);  // eases off between beats
  seconds(0.4f);
  EXPECT_EQ(played("heartbeat"), 2);

  // At zero the hero has fallen, so the warning goes away instead of showing its strongest state.
  run().setHp(0);
  engine.stepFrames(2);
  EXPECT_FALSE(vignette.activeSelf());
}

TEST_F(BattleFeedbackTest, WithReducedMotionTheVignetteHoldsStill) {
  startBattle();
  auto& vignette = engine.createObject("Vignette", canvasObject);
  auto& image = vignette.addBehaviour<engine::ui::Image>();
  auto& warning = engine.createObject("Warning").addBehaviour<LowHpWarning>(true);
  warning.vignette = vignette;
  warning.hero = hero;
  run().setHp(5);
  engine.stepFrames(2);
  const float first = image.color().a;
  seconds(0.5f);
  // A steady picture must still be plainly visible, so its opacity is checked as well as its lack
  // of change.
  EXPECT_GT(first, 0.5f);
  EXPECT_FLOAT_EQ(image.color().a, first);
  EXPECT_GE(played("heartbeat"), 1);  // the sound still warns
}

TEST_F(BattleFeedbackTest, TheChestShowsItsHpAndTheSecondsUntilItVanishes) {
  // Entries of cost 1 enter a second apart from 1 s; the chest goes 10 s after the fourth.
  rec(CardId::Box).hpMax = 1000;
  startBattle();
  Unit* box = manager->treasureBox->getBehaviour<Unit>();
  ASSERT_NE(box, nullptr);
  engine.stepFrames(1);
  ASSERT_TRUE(box->hpUi->activeSelf());  // shown before the first hit
  // The fourth entry comes at 4 s, and 4 + 10 = 14. The tolerance covers the two frames already
  // run, about 0.03 s.
  EXPECT_NEAR(manager->chestSecondsLeft(), 14, 0.05f);
  // Gives an empty string when the note is missing or hidden, so such a case fails as a readable
  // text mismatch.
  auto note = [&] {
    auto* o = box->hpUi->findChild("Note");
    return o && o->activeSelf() ? o->getBehaviour<engine::ui::Text>()->text : std::string();
  };
  EXPECT_EQ(note(), "14s");
  seconds(6.5f);  // every entry is in: the chest is vanishing
  ASSERT_TRUE(box->isVanishing);
  // About 14 - 6.5 - 0.03 = 7.47 s remain, yet the note says 8: the seconds are rounded up, so the
  // chest never shows less time than it has.
  EXPECT_EQ(note(), "8s");
  int framesLeft = 0;
  // The limit of 1200 frames, 20 s, makes a chest that stays fail the check below instead of
  // looping forever.
  while (manager->treasureBox && framesLeft < 20 * 60) {
    engine.stepFrames(1);
    ++framesLeft;
  }
  EXPECT_NEAR(framesLeft / 60.f, 7.5f, 0.1f);
}

struct TargetCase {
  const char* name;
  CardId card;
  std::vector<const char*> expected;
};

class TargetMarksTest : public BattleFeedbackTest,
                        public testing::WithParamInterface<TargetCase> {};

TEST_P(TargetMarksTest, ADraggedCardMarksWhatItWouldGoFor) {
  rec(CardId::Dog1).cardType = CardType::Fighter;
  rec(CardId::Monkey1).cardType = CardType::Shooter;
  rec(CardId::Hammer1).cardType = CardType::Magic;
  rec(CardId::Hammer1).magicRange = 2;
  rec(CardId::Heal1).cardType = CardType::Magic;
  rec(CardId::Heal1).isAid = true;
  rec(CardId::Heal1).magicRange = 2;
  rec(CardId::Pheasant1).cardType = CardType::Flying;
  // The hero is 40 units off, so the aid spell's circle of radius 2 cannot reach him and the
  // spawned friend is its one target.
  startBattle({0, -40, 0}, false);  // no chest
  spawn(CardId::Pheasant1, {0.5f, 0, 0}, false).gameObject().setName("Flyer");
  spawn(CardId::Dog2, {1.5f, 0, 0}, false).gameObject().setName("Walker");
  spawn(CardId::Dog3, {5, 0, 0}, false).gameObject().setName("FarWalker");
  spawn(CardId::Dog4, {-1, 0, 0}, true).gameObject().setName("Friend");
  // The units start on this frame, and the sync follows so that the physics world has their places
  // before show() picks targets without another frame.
  engine.stepFrames(1);
  physics->syncNow();
  auto& marks = engine.createObject("Marks").addBehaviour<TargetMarks>();
  marks.show(battleContext, GetParam().card, {0, 0, 0});
  std::vector<std::string> names;
  for (const auto& m : marks.marked()) names.push_back(m->name());
  // The order of the marks does not matter here, but the expected names in the cases must be
  // listed alphabetically to match.
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected(GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(names, expected);
  marks.hide();
  EXPECT_TRUE(marks.marked().empty());
}

// From the card's point the flyer is 0.5 away, the walker 1.5 and the far walker 5. A radius of 2
// therefore takes in the first two enemies, while the friend at distance 1 is left to the aid
// spell.
INSTANTIATE_TEST_SUITE_P(
    Cards, TargetMarksTest,
    testing::Values(TargetCase{"FighterSkipsTheNearerFlyer", CardId::Dog1, {"Walker"}},
                    TargetCase{"ShooterTakesTheNearest", CardId::Monkey1, {"Flyer"}},
                    TargetCase{
                        "SpellStrikesEveryEnemyInItsCircle", CardId::Hammer1, {"Flyer", "Walker"}},
                    TargetCase{"AidSpellMarksTheFriends", CardId::Heal1, {"Friend"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WayCase {
  Vec3 offset;
  const char* english;
  const char* japanese;
};

TEST(AttackerWordsTest, NameTheWayFromTheHeroAndTheAttacker) {
  engine::MemoryStore store;
  GameContext english(testing_support::shippedCatalogs(), store, Language::English);
  GameContext japanese(testing_support::shippedCatalogs(), store, Language::Japanese);
  // Away from the origin, so the words must come from the difference of the two places. The first
  // attacker stands at {-4, -5.5, 0}, below the origin, yet is still named as from the left. Small
  // slants keep a single direction; equal offsets on both axes name two.
  const Vec3 hero{0, -6, 0};
  for (const WayCase& c :
       {WayCase{{-4, 0.5f, 0}, "from the left, Squirrel", "左から リス"},
        WayCase{{4, -0.3f, 0}, "from the right, Squirrel", "右から リス"},
        WayCase{{0.2f, 6, 0}, "from above, Squirrel", "上から リス"},
        WayCase{{-3, 3, 0}, "from the upper left, Squirrel", "左上から リス"},
        WayCase{{3, -3, 0}, "from the lower right, Squirrel", "右下から リス"}}) {
    EXPECT_EQ(attackerWords(english, hero, hero + c.offset, CardId::Squirrel1), c.english);
    EXPECT_EQ(attackerWords(japanese, hero, hero + c.offset, CardId::Squirrel1), c.japanese);
  }
}

class AttackerMarkerTest : public BattleFeedbackTest {
 protected:
  // The marker as the battle scene builds it, over the fixture's hero and canvas.
  AttackerMarker& addMarker() {
    // Arrow and words start hidden, so the marker itself has to show them. The hero is passed on
    // below, so startBattle must have run before.
    auto& arrow = engine.createObject("AttackerArrow");
    arrow.addBehaviour<engine::Sprite>();
    arrow.setActive(false);
    auto& words = engine.createObject("AttackerWords", canvasObject);
    words.addBehaviour<engine::ui::Text>();
    words.setActive(false);
    auto& marker = engine.createObject("Feedback").addBehaviour<AttackerMarker>(battleContext);
    marker.hero = hero;
    marker.arrow = arrow;
    marker.words = words;
    marker.canvasObject = *canvasObject;
    return marker;
  }
};

TEST_F(AttackerMarkerTest, AShotFromAfarPointsAtItsShooterAndAHitBesideTheHeroDoesNot) {
  CardData& squirrel = rec(CardId::Squirrel1);
  squirrel.cardNameEng = "Squirrel";
  squirrel.cardType = CardData::CardType::Shooter;
  squirrel.shotRange = 6;
  squirrel.power = 2;
  squirrel.attackSpeed = 0.5f;
  squirrel.speed = 0;
  squirrel.isFixedPosition = true;
  startBattle({0, -40, 0});
  AttackerMarker& marker = addMarker();
  // 5 units from the hero, inside the shot range of 6, and unable to move, so the shot's direction
  // stays due left.
  Unit& shooter = spawn(CardId::Squirrel1, {-5, -40, 0}, false);
  // Stops on the first frame the marker shows, and gives up after 240 frames, 4 s.
  for (int i = 0; i < 240 && !marker.showing(); ++i) engine.stepFrames(1);
  ASSERT_TRUE(marker.showing()) << "the shot hurt the hero unmarked";
  EXPECT_LT(hero->hp, 70);
  EXPECT_EQ(marker.shownWords(), "from the left, Squirrel");
  const engine::GameObject* arrow = marker.arrow.get();
  ASSERT_TRUE(arrow->activeSelf());
  EXPECT_LT(arrow->position().x, -0.9f);  // beside the hero, on the shooter's side
  EXPECT_NEAR(arrow->position().y, -40, 0.05f);
  EXPECT_NEAR(arrow->localRotation(), -90, 0.5f);  // drawn pointing down, turned to the left
  EXPECT_TRUE(marker.words->activeSelf());
  EXPECT_EQ(marker.words->getBehaviour<engine::ui::Text>()->text, "from the left, Squirrel");
  // Its shots still in the air land and are marked too; then the marker goes.
  shooter.gameObject().destroy();
  seconds(AttackerMarker::kShowSeconds + 2.5f);
  EXPECT_FALSE(marker.showing());
  EXPECT_FALSE(arrow->activeSelf());

  // A biter at the hero's side is seen where it stands.
  rec(CardId::Dog1).power = 2;
  spawn(CardId::Dog1, {0.8f, -40, 0}, false);
  // Read again here because the shots have already lowered the HP. The later drop proves the bite
  // landed, so the missing marker is not for want of a hit.
  const int before = hero->hp;
  seconds(2);
  EXPECT_LT(hero->hp, before);
  EXPECT_FALSE(marker.showing());
}

TEST_F(BattleFeedbackTest, TheHerosBarKeepsTheLastHitsChunkLitForAMoment) {
  startBattle();
  engine.stepFrames(1);
  engine::GameObject* bar = hero->hpUi.get();
  ASSERT_NE(bar, nullptr);
  auto* chunk = bar->getBehaviour<LastHitChunk>();
  ASSERT_NE(chunk, nullptr);
  auto* gauge = bar->getBehaviour<engine::ui::Gauge>();
  hero->decreaseHp(7, {0, -1, 0}, false, false, false);
  engine.stepFrames(2);
  // 70 - 7 = 63: the gauge drops at once, while the chunk's top stays at the HP before the hit, 70
  // / 70 = 1.
  EXPECT_FLOAT_EQ(gauge->value(), 63.f / 70);
  EXPECT_FLOAT_EQ(chunk->top(), 1);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(chunk->top(), 1) << "held";
  // A second hit lights its own chunk only, from the HP it found.
  hero->decreaseHp(7, {0, -1, 0}, false, false, false);
  engine.stepFrames(2);
  // The top jumps to 63 / 70, the HP the second hit found, dropping what was left of the first
  // chunk. It then has to hold afresh before draining to 63 - 7 = 56.
  EXPECT_FLOAT_EQ(chunk->top(), 63.f / 70);
  seconds(LastHitChunk::kHoldSeconds + 0.6f);
  EXPECT_NEAR(chunk->top(), 56.f / 70, 0.003f) << "drained to the HP left";
}

}  // namespace
}  // namespace battle_test
