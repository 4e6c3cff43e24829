// A reused damage number must rise and fade exactly as a freshly made, freshly tweened one.
#include "battle/damage_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_effects.h"
#include "engine/engine.h"
#include "engine/graphic.h"
#include "engine/ui/text.h"

namespace {

using engine::GameObject;

// A number as the battle made it before numbers were kept: a new object with its own rise,
// fade and removal.
GameObject& referenceNumber(GameObject& canvas, engine::Vec2 at, int value, engine::Color color) {
  GameObject& o = battle_effects::makeDamageNumber(canvas, at, value, color);
  engine::doLocalMoveY(o, 50, 1)->setRelative();
  engine::doFade(*o.getBehaviour<engine::Graphic>(), 0, 0.5f)->setDelay(0.5f);
  engine::ObjectRef ref(o);
  canvas.engine().scheduler().delay(ref, 1, [ref] {
    if (ref) ref->destroy();
  });
  return o;
}

// The last number drawn under `parent` (a canvas, or the layer of the kept numbers).
GameObject* lastNumber(const GameObject* parent) {
  if (!parent) return nullptr;
  const auto& c = parent->children();
  auto it = std::find_if(c.rbegin(), c.rend(),
                         [](const GameObject* o) { return o->name() == "DamageNumber"; });
  return it == c.rend() ? nullptr : *it;
}

class DamageNumbersTest : public testing::TestWithParam<float> {
 protected:
  void SetUp() override { engine.time().timeScale = GetParam(); }

  // Pops a kept number and a reference one side by side, then checks them frame by frame
  // until the reference is gone. Returns the kept number's object.
  engine::ObjectId popAndFollow(engine::Vec2 at, int value, engine::Color color) {
    GameObject& reference = referenceNumber(referenceCanvas, at, value, color);
    DamageNumbers& numbers = DamageNumbers::of(canvas);
    numbers.pop(at, value, color);
    GameObject* kept = lastNumber(numbers.shownLayer());
    EXPECT_NE(kept, nullptr);
    if (!kept) return {};
    const engine::ObjectId id = kept->id();
    const engine::ObjectRef referenceRef(reference);
    auto* keptText = kept->getBehaviour<engine::ui::Text>();
    for (int frame = 0; referenceRef; ++frame) {
      const auto* refText = referenceRef->getBehaviour<engine::ui::Text>();
      EXPECT_EQ(kept->localPosition(), referenceRef->localPosition()) << "frame " << frame;
      EXPECT_EQ(keptText->color(), refText->color()) << "frame " << frame;
      EXPECT_EQ(keptText->text, refText->text);
      EXPECT_EQ(keptText->fontSize, refText->fontSize);
      EXPECT_TRUE(lastNumber(numbers.shownLayer()) == kept) << "shown on top, frame " << frame;
      EXPECT_EQ(canvas.children().back(), numbers.shownLayer()) << "over the canvas";
      engine.stepFrames(1);
    }
    // Gone from sight the frame the reference is removed.
    EXPECT_FALSE(kept->activeInHierarchy());
    EXPECT_EQ(lastNumber(numbers.shownLayer()), nullptr);
    return id;
  }

  engine::Engine engine;
  GameObject& canvas = engine.createObject("Canvas");
  GameObject& referenceCanvas = engine.createObject("ReferenceCanvas");
};

TEST_P(DamageNumbersTest, AReusedNumberMovesAndFadesAsANewOne) {
  engine.stepFrames(1);
  const engine::ObjectId first = popAndFollow({100, 200}, 7, engine::Color::white());
  EXPECT_EQ(DamageNumbers::of(canvas).parkedCount(), 1u);
  const engine::ObjectId again = popAndFollow({340.5f, 12}, 1234, {0, 1, 0, 0.8f});
  EXPECT_EQ(again, first);
  EXPECT_EQ(DamageNumbers::of(canvas).parkedCount(), 1u);
}

TEST_P(DamageNumbersTest, OverlappingNumbersEachKeepTheirOwnPathAndAreReused) {
  DamageNumbers& numbers = DamageNumbers::of(canvas);
  for (int i = 0; i < 3; ++i) {
    numbers.pop({10.f * static_cast<float>(i), 0}, i, engine::Color::white());
    engine.stepFrames(10);
  }
  engine.stepFrames(200);
  ASSERT_EQ(numbers.parkedCount(), 3u);
  const size_t objects = engine.objects().size();
  for (int i = 0; i < 3; ++i) numbers.pop({0, 0}, i, engine::Color::white());
  EXPECT_EQ(numbers.parkedCount(), 0u);
  EXPECT_EQ(engine.objects().size(), objects);
  // The newest hit draws last, over those before it, and over what joined the canvas since
  // the numbers first popped.
  engine.createObject("HpBarOfANewUnit", &canvas);
  numbers.pop({0, 0}, 3, engine::Color::white());
  ASSERT_NE(numbers.shownLayer(), nullptr);
  EXPECT_EQ(canvas.children().back(), numbers.shownLayer());
  const auto& shown = numbers.shownLayer()->children();
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto* text = shown[i]->getBehaviour<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::to_string(i));
  }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, DamageNumbersTest, testing::Values(1.f, 0.5f));

}  // namespace
