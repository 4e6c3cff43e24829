// A reused floating text must move and fade exactly as a freshly made, freshly tweened one.
#include "battle/floating_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle/battle_effects.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/text.h"

namespace {

using engine::GameObject;

// A number as the battle made it before texts were kept: a new object with its own rise,
// fade and removal.
GameObject& referenceNumber(GameObject& canvas, engine::Vec2 at, int value) {
  GameObject& o = battle_effects::makeDamageNumber(canvas, at, value, engine::Color::white());
  engine::doLocalMoveY(o, 50, 1)->setRelative();
  engine::doFade(*o.getBehaviour<engine::Graphic>(), 0, 0.5f)->setDelay(0.5f);
  engine::ObjectRef ref(o);
  canvas.engine().scheduler().delay(ref, 1, [ref] {
    if (ref) ref->destroy();
  });
  return o;
}

// A cue as the battle made it before: grown, raised and faded by three tweens of its own.
GameObject& referenceCue(GameObject& canvas, engine::Vec2 at, const std::string& words) {
  GameObject& o = battle_effects::makeHitCue(canvas, {at.x, at.y + 50}, words);
  engine::doScale(o, 1.f, 0.15f);
  engine::doLocalMoveY(o, 60, 0.8f)->setRelative();
  engine::doFade(*o.getBehaviour<engine::Graphic>(), 0, 0.3f)->setDelay(0.6f);
  engine::ObjectRef ref(o);
  canvas.engine().scheduler().delay(ref, 0.9f, [ref] {
    if (ref) ref->destroy();
  });
  return o;
}

struct Kind {
  const char* name;
  const char* objectName;
  FloatingTexts::Kind kind;
  std::function<GameObject&(GameObject& canvas, engine::Vec2 at, int n)> reference;
  std::function<void(FloatingTexts&, engine::Vec2 at, int n)> pop;
};

const Kind kNumber{
    "Number", "DamageNumber", FloatingTexts::Kind::Number,
    [](GameObject& c, engine::Vec2 at, int n) -> GameObject& { return referenceNumber(c, at, n); },
    [](FloatingTexts& t, engine::Vec2 at, int n) { t.popNumber(at, n, engine::Color::white()); }};
const Kind kCue{
    "Cue", "HitCue", FloatingTexts::Kind::Cue,
    [](GameObject& c, engine::Vec2 at, int n) -> GameObject& {
      return referenceCue(c, at, "cue " + std::to_string(n));
    },
    [](FloatingTexts& t, engine::Vec2 at, int n) { t.popCue(at, "cue " + std::to_string(n)); }};

// The last text drawn under `parent` (a canvas, or a layer of the kept texts).
GameObject* lastText(const GameObject* parent) {
  if (!parent) return nullptr;
  const auto& c = parent->children();
  auto it = std::find_if(c.rbegin(), c.rend(), [](const GameObject* o) {
    return o->getBehaviour<engine::ui::Text>() != nullptr;
  });
  return it == c.rend() ? nullptr : *it;
}

struct Case {
  float timeScale;
  const Kind* kind;
};

class FloatingTextsTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override { engine.time().timeScale = GetParam().timeScale; }
  const Kind& kind() const { return *GetParam().kind; }
  GameObject* layer() { return FloatingTexts::of(canvas).shownLayer(kind().kind); }

  // Pops a kept text and a reference one side by side, then checks them frame by frame until
  // the reference is gone. Returns the kept text's object.
  engine::ObjectId popAndFollow(engine::Vec2 at, int n) {
    GameObject& reference = kind().reference(referenceCanvas, at, n);
    FloatingTexts& texts = FloatingTexts::of(canvas);
    kind().pop(texts, at, n);
    GameObject* kept = lastText(layer());
    EXPECT_NE(kept, nullptr);
    if (!kept) return {};
    EXPECT_EQ(kept->name(), kind().objectName);
    const engine::ObjectId id = kept->id();
    const engine::ObjectRef referenceRef(reference);
    auto* keptText = kept->getBehaviour<engine::ui::Text>();
    for (int frame = 0; referenceRef; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame);
      const auto* refText = referenceRef->getBehaviour<engine::ui::Text>();
      EXPECT_EQ(kept->localPosition(), referenceRef->localPosition());
      EXPECT_EQ(kept->localScale(), referenceRef->localScale());
      EXPECT_EQ(keptText->color(), refText->color());
      EXPECT_EQ(keptText->text, refText->text);
      EXPECT_EQ(keptText->fontSize, refText->fontSize);
      EXPECT_EQ(keptText->outlineWidth, refText->outlineWidth);
      EXPECT_EQ(lastText(layer()), kept) << "shown on top";
      const auto& top = canvas.children();
      EXPECT_EQ(top.end()[-2], texts.shownLayer(FloatingTexts::Kind::Number));
      EXPECT_EQ(top.back(), texts.shownLayer(FloatingTexts::Kind::Cue)) << "over the canvas";
      engine.stepFrames(1);
    }
    // Gone from sight the frame the reference is removed.
    EXPECT_FALSE(kept->activeInHierarchy());
    EXPECT_EQ(lastText(layer()), nullptr);
    return id;
  }

  engine::Engine engine;
  GameObject& canvas = engine.createObject("Canvas");
  GameObject& referenceCanvas = engine.createObject("ReferenceCanvas");
};

TEST_P(FloatingTextsTest, AReusedTextMovesAndFadesAsANewOne) {
  engine.stepFrames(1);
  const engine::ObjectId first = popAndFollow({100, 200}, 7);
  EXPECT_EQ(FloatingTexts::of(canvas).parkedCount(), 1u);
  // A reused one may have been resized for the player's text size: it starts over as new.
  engine.resolve(first)->getBehaviour<engine::ui::Text>()->fontSize = 90;
  const engine::ObjectId again = popAndFollow({340.5f, 12}, 1234);
  EXPECT_EQ(again, first);
  EXPECT_EQ(FloatingTexts::of(canvas).parkedCount(), 1u);
}

TEST_P(FloatingTextsTest, OverlappingTextsEachKeepTheirOwnPathAndAreReused) {
  FloatingTexts& texts = FloatingTexts::of(canvas);
  for (int i = 0; i < 3; ++i) {
    kind().pop(texts, {10.f * static_cast<float>(i), 0}, i);
    engine.stepFrames(10);
  }
  engine.stepFrames(200);
  ASSERT_EQ(texts.parkedCount(), 3u);
  const size_t objects = engine.objects().size();
  for (int i = 0; i < 3; ++i) kind().pop(texts, {0, 0}, i);
  EXPECT_EQ(texts.parkedCount(), 0u);
  EXPECT_EQ(engine.objects().size(), objects);
  // The newest hit draws last, over those before it, and over what joined the canvas since
  // the texts first popped.
  engine.createObject("HpBarOfANewUnit", &canvas);
  kind().pop(texts, {0, 0}, 3);
  ASSERT_NE(layer(), nullptr);
  EXPECT_EQ(canvas.children().back(), texts.shownLayer(FloatingTexts::Kind::Cue));
  const auto& shown = layer()->children();
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto* text = shown[i]->getBehaviour<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find(std::to_string(i)), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(KindsAndTimeScales, FloatingTextsTest,
                         testing::Values(Case{1.f, &kNumber}, Case{0.5f, &kNumber},
                                         Case{1.f, &kCue}, Case{0.5f, &kCue}),
                         [](const auto& info) {
                           return std::string(info.param.kind->name) +
                                  (info.param.timeScale == 1.f ? "AtFullSpeed" : "AtHalfSpeed");
                         });

// Cues draw over numbers, and each kind is reused for its own kind only.
TEST(FloatingTextsMixTest, CuesDrawOverNumbersAndEachKindReusesItsOwn) {
  engine::Engine engine;
  GameObject& canvas = engine.createObject("Canvas");
  FloatingTexts& texts = FloatingTexts::of(canvas);
  using Kind = FloatingTexts::Kind;
  texts.popCue({0, 0}, "Back attack!");
  texts.popNumber({0, 0}, 1, engine::Color::white());
  texts.popNumber({0, 0}, 2, engine::Color::white());
  const auto& top = canvas.children();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], texts.shownLayer(Kind::Number));
  EXPECT_EQ(top[1], texts.shownLayer(Kind::Cue));
  const auto& numbers = texts.shownLayer(Kind::Number)->children();
  const auto& cues = texts.shownLayer(Kind::Cue)->children();
  ASSERT_EQ(numbers.size(), 2u);
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0]->getBehaviour<HitCue>()->text, "Back attack!");
  engine.stepFrames(70);
  ASSERT_EQ(texts.parkedCount(), 3u);
  texts.popCue({0, 0}, "Effective!");
  texts.popCue({0, 0}, "Effective!");
  EXPECT_EQ(numbers.size(), 0u);
  ASSERT_EQ(cues.size(), 2u) << "a second cue is made, not a number reused";
  EXPECT_EQ(texts.parkedCount(), 2u);
}

// Numbers popped on one spot at once stack a line apart instead of covering each other; one
// far enough to the side keeps its place, and a spot freed again is used again.
TEST(FloatingTextsMixTest, NumbersThatWouldOverlapStack) {
  engine::Engine engine;
  GameObject& canvas = engine.createObject("Canvas");
  FloatingTexts& texts = FloatingTexts::of(canvas);
  for (int n = 1; n <= 3; ++n) texts.popNumber({100, 200}, n, engine::Color::white());
  texts.popNumber({100 + FloatingTexts::kStackWidth, 200}, 4, engine::Color::white());
  const auto& numbers = texts.shownLayer(FloatingTexts::Kind::Number)->children();
  ASSERT_EQ(numbers.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(numbers[static_cast<size_t>(i)]->localPosition(),
              engine::Vec3(100, 200 + static_cast<float>(i) * FloatingTexts::kLineHeight, 0));
  }
  EXPECT_EQ(numbers[3]->localPosition(), engine::Vec3(100 + FloatingTexts::kStackWidth, 200, 0));
  engine.stepFrames(70);
  texts.popNumber({100, 200}, 5, engine::Color::white());
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->localPosition(), engine::Vec3(100, 200, 0));
}

}  // namespace
