// Friend and foe told apart on a rendered battle frame, also as a red-green colour-blind player
// sees it: the bases under the units differ in shape and in brightness, not in hue alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/battle_game_manager.h"
#include "battle/field_view.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "scenes/scenes.h"
#include "support/colour_vision.h"
#include "support/frontend_fixture.h"

namespace {

using testing_support::Vision;

// The pixels one base changed on the frame: how much of their bounding box they fill (a disc
// fills about 0.79 of it, a diamond half) and how bright they look with each kind of vision.
struct BaseLook {
  int pixels = 0;
  float fill = 0;
  float luminance[3] = {0, 0, 0};
};

BaseLook measure(const engine::Bitmap& with, const engine::Bitmap& without, engine::Vec2 centre,
                 float halfWidth, float halfHeight) {
  BaseLook look;
  int x0 = with.width, x1 = -1, y0 = with.height, y1 = -1;
  const int cx = static_cast<int>(centre.x), cy = with.height - 1 - static_cast<int>(centre.y);
  for (int y = cy - static_cast<int>(halfHeight); y <= cy + static_cast<int>(halfHeight); ++y) {
    for (int x = cx - static_cast<int>(halfWidth); x <= cx + static_cast<int>(halfWidth); ++x) {
      if (x < 0 || y < 0 || x >= with.width || y >= with.height) continue;
      const std::uint32_t a = with.at(x, y), b = without.at(x, y);
      int diff = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        diff = std::max(diff, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                       static_cast<int>((b >> shift) & 0xff)));
      }
      if (diff < 24) continue;
      ++look.pixels;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
      for (int v = 0; v < 3; ++v) {
        look.luminance[v] += testing_support::seenLuminance(a, static_cast<Vision>(v));
      }
    }
  }
  if (look.pixels == 0) return look;
  for (float& l : look.luminance) l /= static_cast<float>(look.pixels);
  look.fill = static_cast<float>(look.pixels) / static_cast<float>((x1 - x0 + 1) * (y1 - y0 + 1));
  return look;
}

class BattleSidesTest : public testing_support::FrontendFixture {};

TEST_F(BattleSidesTest, BasesDifferInShapeAndBrightnessWithRedGreenColourBlindness) {
  context().profile().init();
  scenes::registerAll(engine, context());
  engine.loadSceneNow(scene_names::kBattleScene);
  engine.stepFrames(130);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  ASSERT_NE(manager, nullptr);
  manager->isPaused = true;  // nothing moves between the two frames
  const engine::Vec3 friendAt{-4.6f, 2.5f, 0}, foeAt{4.6f, 2.5f, 0};
  int cost = 0;
  Unit* mine =
      manager->summonUnit(friendAt, CardId::Dog1, cost, false, true).front()->getBehaviour<Unit>();
  Unit* theirs =
      manager->summonUnit(foeAt, CardId::Dog1, cost, false, false).front()->getBehaviour<Unit>();
  engine.stepFrames(2);
  // The same picture on both sides: only the base may tell them apart.
  mine->spriteObject->setActive(false);
  theirs->spriteObject->setActive(false);
  engine.stepFrames(1);
  const engine::Bitmap with = draw();
  mine->friendCircleObject->setActive(false);
  theirs->friendCircleObject->setActive(false);
  engine.stepFrames(1);
  const engine::Bitmap without = draw();

  auto look = [&](const Unit& u) {
    const engine::Vec3 base = u.friendCircleObject->position();
    const engine::Vec2 c = field_view::worldToScreen(engine, base);
    const float unit = field_view::worldToScreen(engine, base + engine::Vec3{1, 0, 0}).x - c.x;
    return measure(with, without, c, unit, unit * 0.5f);
  };
  const BaseLook friendLook = look(*mine), foeLook = look(*theirs);
  ASSERT_GT(friendLook.pixels, 200);
  ASSERT_GT(foeLook.pixels, 200);
  EXPECT_GT(friendLook.fill, 0.7f);  // round
  EXPECT_LT(foeLook.fill, 0.62f);    // a diamond
  for (int v = 0; v < 3; ++v) {
    EXPECT_GT(friendLook.luminance[v] - foeLook.luminance[v], 0.15f) << "vision " << v;
  }
}

}  // namespace
