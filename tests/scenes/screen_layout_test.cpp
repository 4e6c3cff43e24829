// How the screens look to a player: the buttons of each panel are large and stand apart, and
// a full-screen pop-up's heading is never printed over the readouts of the screen beneath.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_game_manager.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/render/bitmap.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "scenes/scenes.h"
#include "screens/card_detail_panel.h"
#include "screens/ruby_panel.h"
#include "screens/selectable_panel.h"
#include "screens/shop_panel_manager.h"
#include "support/frontend_fixture.h"

namespace {

using engine::Rect;

// Opens the real scenes, brings up their panels by taps or direct calls, and measures what a
// player would see: button rectangles, the brightness of drawn pixels, pictures and tab colours.
// Every test runs once per language, because the language is the suite's parameter and is set
// before the scenes are registered. open() waits out the fade and tap() waits for a panel to
// appear, so the checks after them look at a screen that has come to rest.
class ScreenLayoutTest : public testing_support::FrontendFixture,
                         public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    FrontendFixture::SetUp();
    // The device and the game context each hold a language, so both are set from the one
    // parameter. The fixed date keeps what depends on the day the same on every run.
    engine.device().setLanguageOverride(GetParam());
    context().language = languageFromCode(GetParam());
    engine.device().setDateOverride(20261223);
    context().profile().init();
    scenes::registerAll(engine, context());
  }
  void TearDown() override { FrontendFixture::TearDown(); }
  void open(const std::string& scene) {
    engine.loadSceneNow(scene);
    engine.stepFrames(140);  // the fade cover has lifted
  }
  void tap(const char* name) {
    auto* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    // Taps the middle of the object's rectangle through the input system, so the object must
    // really be reachable there, unlike a direct call of its handler.
    engine.getSystem<engine::Input>()->tap(
        o->getBehaviour<engine::ui::RectTransform>()->screenRect().center());
    engine.stepFrames(30);
  }
  static Rect rectOf(const engine::GameObject& o) {
    return o.getBehaviour<engine::ui::RectTransform>()->screenRect();
  }

  /// Every shown button under `root`: at least 120 high and wide, and at least `gap` pixels
  /// clear of every other one.
  void expectButtonsApart(const std::string& root, float gap = 24) {
    auto* r = engine.find(root);
    ASSERT_NE(r, nullptr) << root;
    ASSERT_TRUE(r->activeInHierarchy()) << root;
    std::vector<std::pair<std::string, Rect>> shown;
    for (auto* b : engine.findBehaviours<engine::ui::Button>()) {
      const engine::GameObject& o = b->gameObject();
      if (!o.activeInHierarchy()) continue;
      bool under = false;
      // Climbs from the button through its parents until it meets the root or runs out of them.
      // The root itself counts as under the root.
      for (const engine::GameObject* p = &o; p && !under; p = p->parent()) under = p == r;
      if (under) shown.emplace_back(o.name(), rectOf(o));
    }
    // With fewer than two buttons the pair loop would compare nothing and pass.
    ASSERT_GE(shown.size(), 2u) << root;
    for (size_t i = 0; i < shown.size(); ++i) {
      const Rect a = shown[i].second;
      EXPECT_GE(std::min(a.w, a.h), 120.f) << root << " " << shown[i].first;
      for (size_t k = i + 1; k < shown.size(); ++k) {
        const Rect b = shown[k].second;
        // The gap along one axis, negative where the two overlap on it. With a from 0 to 120 and b
        // starting at 150, the first term is 30 and the second is below zero, so apartX is 30.
        const float apartX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
        const float apartY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
        // The larger gap decides, as being clear on one axis is enough: buttons stacked in a
        // column overlap in x but may stand 30 apart in y.
        EXPECT_GE(std::max(apartX, apartY), gap)
            << root << ": " << shown[i].first << " and " << shown[k].first;
      }
    }
  }

  /// The spread of brightness across a screen rectangle (origin bottom-left) of a frame.
  static int brightnessSpread(const engine::Bitmap& frame, Rect screen) {
    // Starts from the far ends of the range, 765 and 0, so the first pixel sets both. The
    // rectangle has to lie within the frame and hold at least one pixel.
    int lo = 255 * 3, hi = 0;
    // Turns the bottom-left origin into bitmap rows counted from the top. For a frame 1920 high, a
    // rectangle at y 1790 and 110 high covers rows 20 to 129.
    for (int y = frame.height - static_cast<int>(screen.y + screen.h);
         y < frame.height - static_cast<int>(screen.y); ++y) {
      for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.x + screen.w); ++x) {
        const std::uint32_t c = frame.at(x, y);
        // Adds the three low bytes and leaves out the top one, so the order of the colour channels
        // does not matter.
        const int sum = static_cast<int>((c & 0xff) + ((c >> 8) & 0xff) + ((c >> 16) & 0xff));
        lo = std::min(lo, sum);
        hi = std::max(hi, sum);
      }
    }
    return hi - lo;
  }
};

TEST_P(ScreenLayoutTest, ButtonsOfEveryPanelAreLargeAndStandApart) {
  open(scene_names::kTitleScene);
  tap("DailyBox");
  expectButtonsApart("RubyGetPanel");

  context().run.startNew(Mode::Normal, context().profile());
  open(scene_names::kBattleScene);
  engine.findBehaviour<BattleGameManager>()->stageClear();
  engine.stepFrames(2);
  expectButtonsApart("ResultPanel");

  // A fresh battle, so the result panel of the cleared one is gone.
  open(scene_names::kBattleScene);
  // Takes exactly the life that is left, which brings it to zero before the game-over step is
  // called by hand. That panel needs far more frames than the result panel.
  context().run.loseHp(context().run.hp());
  engine.findBehaviour<BattleGameManager>()->gameoverProc();
  engine.stepFrames(240);
  expectButtonsApart("GameOverPanel");

  open(scene_names::kShopScene);
  expectButtonsApart("ShopPanelManager");
}

TEST_P(ScreenLayoutTest, PopUpHeadingsHideTheTopBarBeneath) {
  context().run.startNew(Mode::Normal, context().profile());
  open(scene_names::kBattleScene);
  // Paused so that the battle beneath does not go on while the pop-ups are opened and drawn.
  engine.findBehaviour<BattleGameManager>()->isPaused = true;
  // Left of the heading, where the stage readout of the top bar lies: one even colour.
  const Rect besideHeading{20, 1920 - 130, 320, 110};
  for (const char* opener : {"DeckIcon", "TreasureButton"}) {
    tap(opener);
    // The brightness runs from 0 to 765, so 24 allows slight shading, while readable text showing
    // through would spread much wider.
    EXPECT_LE(brightnessSpread(draw(), besideHeading), 24) << opener;
    // Closes the pop-up, so that the next opener can be tapped.
    engine.getSystem<engine::Input>()->back();
    engine.stepFrames(30);
  }
}

TEST_P(ScreenLayoutTest, EachDetailShowsThePictureOfTheTileItDescribes) {
  const auto pictureOf = [](const engine::ObjectRef& tile) {
    return tile->getBehaviour<SelectablePanel>()
        ->imageObj->getBehaviour<engine::ui::Image>()
        ->getPicture();
  };
  open(scene_names::kTitleScene);
  tap("PowerRelease");
  auto* release = engine.findBehaviour<RubyPanel>();
  ASSERT_NE(release, nullptr);
  // The first tile of each row is enough to tell the rows apart; a detail showing another tile's
  // picture fails the comparison.
  for (const auto* row : {&release->lifePanel, &release->powerPanel, &release->goldPanel}) {
    release->clickCardPanel(*(*row)[0].get());
    EXPECT_EQ(release->cardDetailPanelObj->getBehaviour<CardDetailPanel>()->picture(),
              pictureOf((*row)[0]));
  }

  // The ruby shop's first tool raises the maximum HP, as the power release does.
  context().run.startNew(Mode::NormalNoPower, context().profile());
  ASSERT_EQ(context().run.stage(), 0);
  for (int stage : {0, 1}) {
    // The stage moves on before the shop is opened again, so both kinds of shop are built and
    // checked: the ruby shop at stage 0 and the one at stage 1.
    if (stage == 1) context().run.nextStage();
    open(scene_names::kShopScene);
    auto* shop = engine.findBehaviour<ShopPanelManager>();
    ASSERT_NE(shop, nullptr);
    for (const auto* tool : {&shop->lifePanel, &shop->upgradePanel, &shop->deletePanel}) {
      shop->onClickCardPanel(*tool->get());
      EXPECT_EQ(shop->cardDetailPanelObj->getBehaviour<CardDetailPanel>()->picture(),
                pictureOf(*tool))
          << "stage " << stage;
    }
  }
}

TEST_P(ScreenLayoutTest, ThePowerReleaseTabOfThePageOnShowIsLit) {
  open(scene_names::kTitleScene);
  tap("PowerRelease");
  std::vector<engine::GameObject*> tabs;
  for (auto* b : engine.findBehaviours<engine::ui::Button>()) {
    if (b->gameObject().name() == "Page") tabs.push_back(&b->gameObject());
  }
  // The loop below reaches the other tab as 1 - page, which works for exactly two.
  ASSERT_EQ(tabs.size(), 2u);
  const auto colour = [](engine::GameObject* o) {
    const engine::Color c = o->getBehaviour<engine::ui::Image>()->color();
    return engine::packColor(c);
  };
  // The colours on opening serve as the reference, with the first tab found taken as the page on
  // show. No fixed colour is written down, so the palette may change freely.
  const auto lit = colour(tabs[0]), muted = colour(tabs[1]);
  EXPECT_NE(lit, muted);
  // Away, back and away again, so a tab that lights up but does not go dark, or the reverse, is
  // caught.
  for (int page : {1, 0, 1}) {
    engine.getSystem<engine::Input>()->tap(rectOf(*tabs[static_cast<size_t>(page)]).center());
    engine.stepFrames(2);
    EXPECT_EQ(colour(tabs[static_cast<size_t>(page)]), lit) << page;
    EXPECT_EQ(colour(tabs[static_cast<size_t>(1 - page)]), muted) << page;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayoutTest, ::testing::Values("ja", "en"));

}  // namespace
