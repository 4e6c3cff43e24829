// Both policies, playing the real game headless from the title: every action they try is one
// the action layer lists as accepted at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "autoplay/policies.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "play/action.h"
#include "scenes/scenes.h"
#include "services/platform_services.h"
#include "sim/whole_run.h"
#include "support/fake_services.h"
#include "support/game_fixture.h"

namespace {

using testing_support::TempDir;

/// Passes everything to the layer and notes each try that was not listed as available.
class CheckedControls : public autoplay::Controls {
 public:
  explicit CheckedControls(engine::Engine& engine) : layer_(engine) {}
  std::vector<play::Action> available() const override { return layer_.available(); }
  bool issue(const play::Action& action) override {
    const auto listed = layer_.available();
    // A card may go anywhere on the field: the listed point is only a suggestion.
    const bool found = std::any_of(listed.begin(), listed.end(), [&](const play::Action& a) {
      const auto* tried = std::get_if<play::PlayCard>(&action);
      const auto* offered = std::get_if<play::PlayCard>(&a);
      return tried && offered ? tried->slot == offered->slot : a == action;
    });
    if (!found) strays.push_back(play::toText(action));
    const bool accepted = layer_.issue(action);
    if (accepted) ++accepted_;
    kinds.insert(std::string(play::nameOf(action)));
    return accepted;
  }
  int accepted() const { return accepted_; }
  std::vector<std::string> strays;
  std::set<std::string> kinds;

 private:
  autoplay::LayerControls layer_;
  int accepted_ = 0;
};

class PolicyTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { previousStderr_ = engine::setLogToStderr(false); }
  void TearDown() override { engine::setLogToStderr(previousStderr_); }
  bool previousStderr_ = true;
};

TEST_P(PolicyTest, TriesOnlyListedActions) {
  TempDir dir;
  app::Options options;
  options.headless = true;
  options.dataDir = dir.str();
  options.seed = 7;
  options.lang = "en";
  app::Game game(options);
  CheckedControls controls(game.engine());
  game.engine().addSystem(std::make_unique<autoplay::Autoplayer>(
      game.context(), autoplay::makePolicy(GetParam(), Mode::Normal, 7), &controls));
  game.engine().stepFrames(9000);

  EXPECT_TRUE(controls.strays.empty()) << controls.strays.front();
  // It got past the title and played cards, so the check above looked at real play.
  EXPECT_GT(controls.accepted(), 5);
  EXPECT_TRUE(controls.kinds.count("PlayCard")) << "no card was played";
}

INSTANTIATE_TEST_SUITE_P(BothPolicies, PolicyTest, ::testing::Values("random", "greedy"));

TEST(PolicyNames, UnknownNameMakesNoPolicy) {
  EXPECT_EQ(autoplay::makePolicy("clever", Mode::Normal, 1), nullptr);
  for (const auto& name : autoplay::policyNames())
    EXPECT_NE(autoplay::makePolicy(name, Mode::Normal, 1), nullptr) << name;
}

class GreedyShopTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    engine.addSystem(std::make_unique<engine::Screen>(1280, 1920));
    engine.addSystem(std::make_unique<engine::Input>());
    auto set = services::PlatformServices::unavailable();
    set->ads = std::make_unique<fakes::FakeAds>();
    services::install(engine, std::move(set));
    engine.device().setDateOverride(20261223);
    scenes::registerAll(engine, context());
  }
  void TearDown() override { GameFixture::TearDown(); }
  engine::Engine engine;
};

TEST_F(GreedyShopTest, EachShopVisitIsNewEvenInTheOldShopsMemory) {
  int offersSeen = 0;
  autoplay::OfferLog log{[&](const std::string&) { ++offersSeen; }, nullptr};
  context().run.startNew(SaveData::Mode::Normal, context().profile());
  context().run.nextStage();
  engine.addSystem(std::make_unique<autoplay::Autoplayer>(
      context(), autoplay::makePolicy("greedy", Mode::Normal, 1, log)));
  // The same shop twice: the second visit's panel is likely to take the first one's memory.
  for (int visit = 0; visit < 2; ++visit) {
    engine.loadSceneNow(scene_names::kShopScene);
    const int before = offersSeen;
    for (int i = 0; i < 60 && offersSeen == before; ++i) engine.stepFrames(30);
    EXPECT_GT(offersSeen, before) << "visit " << visit;
  }
}

}  // namespace
