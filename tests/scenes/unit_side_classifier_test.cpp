// Every unit's side read off its own picture in a crowd: a classifier that sees only the pixels
// of a rendered frame inside each unit's picture box (not its base, not its side field) must name
// the side of at least 99 % of the units, with normal vision and with red-green colour
// blindness, on a desktop window and a phone's canvas, with reduced motion too.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_game_manager.h"
#include "battle/field_view.h"
#include "battle/hud/battle_pictures.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "core/settings.h"
#include "engine/platform/png.h"
#include "engine/render/sprite.h"
#include "scenes/scenes.h"
#include "support/colour_vision.h"
#include "support/frontend_fixture.h"

namespace {

using testing_support::Vision;

struct Screen {
  const char* name;
  int width, height;
  bool reducedMotion;
  Language language = Language::English;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) { return out << screen.name; }

// A unit's picture box on the frame, in bitmap pixels (origin top-left).
struct Box {
  int x0, y0, x1, y1;
};

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The side the pixels of `box` show as seen with `vision`: each pixel near one side's colour (as
// that viewer sees it) votes for it, those near the box's middle more (a squared tent over the
// box, as the eye reads a figure from its middle). Nothing near either colour: no answer (-1).
int classify(const engine::Bitmap& frame, Box box, Vision vision) {
  const auto seen = [vision](engine::Color c) {
    return testing_support::seenLinear(engine::packColor(c), vision);
  };
  const auto friendSeen = seen(battle_pictures::kFriendSide);
  const auto foeSeen = seen(battle_pictures::kFoeSide);
  constexpr float kNear = 0.02f;
  double votes[2] = {0, 0};
  const float cx = static_cast<float>(box.x0 + box.x1) / 2,
              cy = static_cast<float>(box.y0 + box.y1) / 2;
  const float hw = static_cast<float>(box.x1 - box.x0) / 2,
              hh = static_cast<float>(box.y1 - box.y0) / 2;
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, frame.height); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, frame.width); ++x) {
      const auto pixel = testing_support::seenLinear(frame.at(x, y), vision);
      const float toFriend = distance(pixel, friendSeen), toFoe = distance(pixel, foeSeen);
      if (std::min(toFriend, toFoe) > kNear) continue;
      const float weight = (1 - std::abs(static_cast<float>(x) + 0.5f - cx) / hw) *
                           (1 - std::abs(static_cast<float>(y) + 0.5f - cy) / hh);
      votes[toFriend < toFoe ? 1 : 0] += std::max(weight, 0.f) * std::max(weight, 0.f);
    }
  }
  if (votes[0] == votes[1]) return -1;
  return votes[1] > votes[0] ? 1 : 0;
}

// Same creatures on both sides, walkers and flyers, small and large.
constexpr std::array kCards{CardId::Dog1,      CardId::Monkey1, CardId::Pheasant1,
                            CardId::Squirrel1, CardId::Pig1,    CardId::Turtle1,
                            CardId::Octopus1,  CardId::Tapir1,  CardId::Woodpecker1,
                            CardId::Hornet1,   CardId::Chick1,  CardId::Cat1};

// How the two sides stand in the crowd.
enum class Formation { Fronts, Checker, Rows };

constexpr int kColumns = 8;
constexpr int kRows = 6;
// Neighbours in a row overlap by half their picture (1.05 wide); rows overlap a little.
constexpr float kStepX = 0.525f;
constexpr float kStepY = 0.75f;

bool friendAt(Formation f, int row, int column) {
  switch (f) {
    case Formation::Fronts:
      return column < kColumns / 2;
    case Formation::Checker:
      return (row + column) % 2 == 0;
    case Formation::Rows:
      return row % 2 == 0;
  }
  return true;
}

class UnitSideClassifierTest : public testing_support::FrontendFixture,
                               public testing::WithParamInterface<Screen> {
 protected:
  UnitSideClassifierTest() {
    width = GetParam().width;
    height = GetParam().height;
  }

  // The picture box of `u` on the frame.
  Box boxOf(const Unit& u) {
    const auto* sprite = u.spriteObject->getBehaviour<engine::Sprite>();
    const engine::Vec3 c = u.spriteObject->position();
    const engine::Vec3 scale = u.spriteObject->lossyScale();
    const float hw = sprite->size.x * std::abs(scale.x) / 2,
                hh = sprite->size.y * std::abs(scale.y) / 2;
    const engine::Vec2 low = field_view::worldToScreen(engine, {c.x - hw, c.y - hh, 0});
    const engine::Vec2 high = field_view::worldToScreen(engine, {c.x + hw, c.y + hh, 0});
    const int h = frontend->capture().height;
    return {static_cast<int>(std::lround(low.x)), h - static_cast<int>(std::lround(high.y)),
            static_cast<int>(std::lround(high.x)), h - static_cast<int>(std::lround(low.y))};
  }
};

TEST_P(UnitSideClassifierTest, SidesReadFromThePicturesInACrowd) {
  context().profile().init();
  context().language = GetParam().language;
  Settings settings = Settings::load(context().store);
  settings.reducedMotion = GetParam().reducedMotion;
  settings.save(context().store);
  scenes::registerAll(engine, context());
  engine.loadSceneNow(scene_names::kBattleScene);
  engine.stepFrames(130);
  auto* manager = engine.findBehaviour<BattleGameManager>();
  ASSERT_NE(manager, nullptr);
  manager->isPaused = true;
  // The stage's own chest and first enemy (and the chest's HP bar) out of the way.
  for (Unit* u : engine.allListed<Unit>()) {
    if (u->cardId == CardId::Player) continue;
    if (u->hpUi) u->hpUi->destroy();
    u->gameObject().destroy();
  }
  engine.stepFrames(1);

  int right = 0, total = 0;
  int rightBy[3] = {0, 0, 0};
  for (const Formation formation : {Formation::Fronts, Formation::Checker, Formation::Rows}) {
    std::vector<Unit*> crowd;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const engine::Vec3 at{(static_cast<float>(column) - 3.5f) * kStepX,
                              2.5f - static_cast<float>(row) * kStepY, 0};
        // Dog against dog: a friend and a foe of one column pair share their creature.
        const CardId card = kCards[static_cast<size_t>(row * 4 + column % 4) % kCards.size()];
        int cost = 0;
        auto made = manager->summonUnit(at, card, cost, false, friendAt(formation, row, column));
        ASSERT_FALSE(made.empty());
        for (size_t i = 1; i < made.size(); ++i) made[i]->destroy();
        crowd.push_back(made.front()->getBehaviour<Unit>());
      }
    }
    engine.stepFrames(2);
    // Back on the grid, whatever the bodies' pushing did.
    for (size_t i = 0; i < crowd.size(); ++i) {
      const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
      crowd[i]->gameObject().setPosition({(static_cast<float>(column) - 3.5f) * kStepX,
                                          2.5f - static_cast<float>(row) * kStepY, 0});
    }
    const engine::Bitmap frame = draw();
    // VELMORA_SIDE_FRAMES=DIR keeps the frames to look at.
    if (const char* dir = std::getenv("VELMORA_SIDE_FRAMES")) {
      engine::platform::savePng(frame, std::string(dir) + "/sides-" + GetParam().name + "-" +
                                           std::to_string(static_cast<int>(formation)) + ".png");
    }
    for (Unit* u : crowd) {
      const Box box = boxOf(*u);
      for (int v = 0; v < 3; ++v) {
        const int side = classify(frame, box, static_cast<Vision>(v));
        const bool ok = side == (u->isFriend ? 1 : 0);
        right += ok ? 1 : 0;
        rightBy[v] += ok ? 1 : 0;
        ++total;
      }
    }
    for (Unit* u : crowd) u->gameObject().destroy();
    engine.stepFrames(1);
  }
  ASSERT_EQ(total, 3 * 3 * kRows * kColumns);
  const double share = static_cast<double>(right) / total;
  std::printf(
      "[ sides    ] %s: %d of %d units read right (%.2f %%; normal %d, protanopia %d, "
      "deuteranopia %d of %d)\n",
      GetParam().name, right, total, 100 * share, rightBy[0], rightBy[1], rightBy[2], total / 3);
  EXPECT_GE(share, 0.99);
  for (int count : rightBy) EXPECT_GE(static_cast<double>(count) / (total / 3), 0.99);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnitSideClassifierTest,
    testing::Values(Screen{"desktop", 720, 1280, false},
                    Screen{"desktopJapanese", 720, 1280, false, Language::Japanese},
                    Screen{"phone", 390, 844, false}, Screen{"phoneStill", 390, 844, true}),
    [](const testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
