// A reckless player: the whole program, started headless as `velmora --headless` starts it,
// is tapped, dragged and backed out of at random for thousands of frames per seed, and what
// must always hold is checked after every frame. A failure names the seed, the frame and the
// last actions, so it can be replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/options.h"
#include "battle/battle_game_manager.h"
#include "battle/deck_control.h"
#include "battle/hand.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/card_data.h"
#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/store.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "rules/modes.h"
#include "scenes/history_scene.h"
#include "services/desktop/desktop_share_sheet.h"
#include "services/platform_services.h"
#include "support/game_fixture.h"
#include "support/game_pictures.h"

namespace {

using engine::Vec2;
using testing_support::TempDir;
using Mode = SaveData::Mode;

constexpr int kFramesPerSeed = 4500;
constexpr int kDate = 20261223;

/// Outside addresses are noted, never handed to the system.
class NotedUrls : public services::UrlOpener {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

/// Picks what a careless thumb does next and feeds it to the input queue, one frame at a time.
class Monkey {
 public:
  Monkey(engine::Engine& engine, engine::Input& input, unsigned seed)
      : engine_(engine), input_(input), rng_(seed) {}

  /// Queues this frame's input (or a wait); returns nothing, records into the history.
  void beforeFrame() {
    if (plan_.empty()) choose();
    auto step = std::move(plan_.front());
    plan_.pop_front();
    step();
  }
  std::string history() const {
    std::string out;
    for (const auto& h : history_) out += "  " + h + "\n";
    return out;
  }

 private:
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  Vec2 screenSize() const {
    auto* s = engine_.getSystem<engine::Screen>();
    return {static_cast<float>(s->width()), static_cast<float>(s->height())};
  }
  Vec2 anywhere() {
    Vec2 size = screenSize();
    return {real(0, size.x - 1), real(0, size.y - 1)};
  }
  Vec2 field() {
    Vec2 size = screenSize();
    return {real(0, size.x - 1), real(size.y * 0.2f, size.y - 1)};
  }
  void note(const std::string& what) {
    std::ostringstream line;
    line << "frame " << engine_.time().frameCount << " " << engine_.activeScene() << ": " << what;
    history_.push_back(line.str());
    if (history_.size() > 12) history_.pop_front();
  }
  static std::string at(Vec2 p) {
    std::ostringstream s;
    s << "(" << static_cast<int>(p.x) << "," << static_cast<int>(p.y) << ")";
    return s.str();
  }
  void wait(int frames) {
    for (int i = 0; i < frames; ++i) plan_.emplace_back([] {});
  }

  /// Shown elements that take a tap (or a drag), each with a point where a touch reaches it
  /// first. Elements covered everywhere tried are left out.
  std::vector<std::pair<std::string, Vec2>> touchables(bool drags) {
    std::vector<std::pair<std::string, Vec2>> out;
    for (auto* o : engine_.objects()) {
      if (o->destroyPending() || !o->activeInHierarchy()) continue;
      bool takes = drags ? o->getBehaviour<engine::ui::DragHandler>() != nullptr
                         : o->getBehaviour<engine::ui::PointerClickHandler>() != nullptr;
      auto* rect = o->getBehaviour<engine::ui::RectTransform>();
      if (!takes || !rect) continue;
      for (int attempt = 0; attempt < 3; ++attempt) {
        Vec2 p = inside(rect->screenRect());
        if (reachedFirst(*o, p)) {
          out.emplace_back(o->name(), p);
          break;
        }
      }
    }
    return out;
  }
  /// True when a touch at `p` lands on `o` or one of its children before anything else.
  bool reachedFirst(const engine::GameObject& o, Vec2 p) const {
    auto hits = engine::ui::raycastAll(engine_, p);
    if (hits.empty()) return false;
    for (const engine::GameObject* h = hits.front().gameObject; h; h = h->parent()) {
      if (h == &o) return true;
    }
    return false;
  }
  Vec2 inside(engine::Rect r) {
    return {r.x + r.w * real(0.15f, 0.85f), r.y + r.h * real(0.15f, 0.85f)};
  }

  void tapSomething() {
    auto list = touchables(false);
    if (list.empty()) return tapAnywhere();
    const auto& [name, p] = list[static_cast<size_t>(uniform(0, int(list.size()) - 1))];
    note("tap " + name + " " + at(p));
    input_.tap(p);
    wait(uniform(1, 25));
  }
  void tapAnywhere() {
    Vec2 p = anywhere();
    note("tap " + at(p));
    input_.tap(p);
    wait(uniform(1, 10));
  }
  /// Press, a few moves, release: from a hand slot onto the field when there is a hand.
  void drag() {
    Vec2 from = anywhere();
    std::string what = "drag";
    auto* deck = engine_.findBehaviour<DeckControl>();
    if (deck && !deck->handScripts.empty() && uniform(0, 3) > 0) {
      auto& slot =
          deck->handScripts[static_cast<size_t>(uniform(0, int(deck->handScripts.size()) - 1))];
      if (slot && slot->slotRect) {
        from = inside(slot->slotRect->screenRect());
        what = "drag card";
      }
    } else if (auto list = touchables(true); !list.empty() && uniform(0, 1)) {
      const auto& [name, p] = list[static_cast<size_t>(uniform(0, int(list.size()) - 1))];
      from = p;
      what = "drag " + name;
    }
    Vec2 to = uniform(0, 4) ? field() : anywhere();
    int steps = uniform(0, 8);
    note(what + " " + at(from) + " -> " + at(to) + " in " + std::to_string(steps));
    plan_.emplace_back([this, from] { input_.press(from); });
    for (int k = 1; k <= steps; ++k) {
      Vec2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps));
      plan_.emplace_back([this, p] { input_.move(p); });
    }
    // Now and then the back key comes while the finger is still down.
    if (uniform(0, 9) == 0) plan_.emplace_back([this] { input_.back(); });
    plan_.emplace_back([this, to] { input_.release(to); });
    wait(uniform(0, 6));
  }
  void back() {
    note("back");
    input_.back();
    wait(uniform(1, 30));
  }
  /// Several taps in one frame, the same place or not.
  void mash() {
    auto list = touchables(false);
    Vec2 p = list.empty() ? anywhere()
                          : list[static_cast<size_t>(uniform(0, int(list.size()) - 1))].second;
    int n = uniform(2, 5);
    note("mash x" + std::to_string(n) + " " + at(p));
    for (int i = 0; i < n; ++i) input_.tap(uniform(0, 2) ? p : anywhere());
    wait(uniform(0, 3));
  }
  void idle() {
    int frames = uniform(5, 120);
    note("idle " + std::to_string(frames));
    wait(frames);
  }

  void choose() {
    // A panel that stops the clock (the deck list) is soon closed again.
    if (engine_.time().timeScale == 0 && uniform(0, 2) == 0) return back();
    int r = uniform(0, 99);
    if (r < 40)
      tapSomething();
    else if (r < 52)
      tapAnywhere();
    else if (r < 74)
      drag();
    else if (r < 80)
      back();
    else if (r < 85)
      mash();
    else
      idle();
    if (plan_.empty()) wait(1);
  }

  engine::Engine& engine_;
  engine::Input& input_;
  std::mt19937 rng_;
  std::deque<std::function<void()>> plan_;
  std::deque<std::string> history_;
};

/// What must hold after every frame; empty when it all does. `lastProfile` is the profile
/// text last seen whole (parsed again only when it changes).
std::string brokenInvariant(engine::Engine& engine, const RunState& run,
                            engine::KeyValueStore& store, std::string& lastProfile) {
  static const std::set<std::string> kScenes = {scene_names::kTitleScene,
                                                scene_names::kBattleScene,
                                                scene_names::kShopScene,
                                                scene_names::kEndScene,
                                                "Gallery",
                                                scenes::kHistoryScene,
                                                scenes::kCompendiumScene,
                                                scenes::kPracticeScene};
  std::ostringstream why;
  if (!kScenes.count(engine.activeScene()))
    why << "unknown scene \"" << engine.activeScene() << "\"; ";
  const int hp = run.hp(), hpMax = run.maxHp();
  if (hp < 0 || hp > hpMax) why << "run HP " << hp << " of " << hpMax << "; ";
  if (run.gold() < 0) why << "gold " << run.gold() << "; ";
  for (auto* unit : engine.findBehaviours<Unit>()) {
    if (unit->hp < 0) why << cardIdName(unit->cardId) << " HP " << unit->hp << "; ";
  }
  if (auto* hero = engine.findBehaviour<PlayerUnit>()) {
    if (hero->energy < 0 || hero->energy > PlayerUnit::kEnergyMax)
      why << "energy " << hero->energy << "; ";
  }
  if (store.hasString(SaveData::kKeySaveData)) {
    std::string text = store.getString(SaveData::kKeySaveData);
    std::string error;
    if (text != lastProfile && !SaveData::fromJson(text, &error))
      why << "profile does not parse: " << error << "; ";
    lastProfile = std::move(text);
  }
  return why.str();
}

struct RunReport {
  std::vector<std::string> scenesVisited;
  /// The run state and the profile at the end.
  std::string finalState;
  std::string failure;
  std::string lastActions;
};

/// A run in progress at `stage` of `mode` with `hp` and `gold`: the starting deck, a few
/// cards and two treasures.
SaveData::SuspensionData midRun(int stage, int hp, int gold, Mode mode = Mode::Normal) {
  SaveData::SuspensionData run;
  run.stage = stage;
  run.playMode = mode;
  run.isNoRuby = rules::isWithoutRelease(mode);
  run.hpMax = rules::isHardMode(mode) ? RunState::kStartHpHard : RunState::kStartHpNormal;
  run.hp = std::min(hp, run.hpMax);
  run.gold = gold;
  run.decklist = RunState::startingDeck();
  for (CardId id : {CardId::Mushroom1, CardId::Poison1, CardId::Squirrel2, CardId::Barrier1})
    run.decklist.push_back(id);
  run.playerTreasureList = {TreasureId::RiceBall, TreasureId::Fan};
  return run;
}

/// The same run owning every treasure.
SaveData::SuspensionData withEveryTreasure(SaveData::SuspensionData run) {
  run.playerTreasureList.clear();
  for (int i = 0; i < kTreasureIdCount; ++i)
    run.playerTreasureList.push_back(static_cast<TreasureId>(i));
  return run;
}

/// The same run with a full deck of 30 cards of every kind.
SaveData::SuspensionData withFullDeck(SaveData::SuspensionData run) {
  const CardId kinds[] = {CardId::Dog3,           CardId::Pheasant2, CardId::Hammer4,
                          CardId::Chick2,         CardId::Sleep1,    CardId::Heal2,
                          CardId::Burning1,       CardId::BulkUp1,   CardId::DeepSleep1,
                          CardId::PoisonBarrier1, CardId::Cat1,      CardId::Concentration1,
                          CardId::Hornet1,        CardId::Turtle1};
  run.decklist.clear();
  for (int i = 0; run.decklist.size() < 30; ++i)
    run.decklist.push_back(kinds[i % std::size(kinds)]);
  return run;
}

struct MonkeyCase {
  unsigned seed;
  bool veteran;
  /// The first scene ("" = the title) and the run it takes over.
  std::string scene = "";
  SaveData::SuspensionData run = midRun(1, 70, 100);
};

/// A profile that has seen a few runs: no tutorial, rubies to spend, every mode open.
SaveData::Item veteranProfile() {
  SaveData::Item item = SaveData::freshItem();
  item.playCount = 5;
  item.shopCount = 5;
  item.tipCount = 5;
  item.ruby = 4000;
  item.normalStage = 32;
  item.normalNoPowerStage = 32;
  item.doneSheepBattle = true;
  // A run left at stage 6, which the title offers to resume.
  item.suspensionData = midRun(6, 40, 300);
  item.suspensionData.haveSuspension = true;
  return item;
}

/// VELMORA_MONKEY_SEED_OFFSET shifts every seed, for longer hunts from the command line.
unsigned seedOffset() {
  const char* offset = std::getenv("VELMORA_MONKEY_SEED_OFFSET");
  return offset ? static_cast<unsigned>(std::strtoul(offset, nullptr, 10)) : 0u;
}

RunReport playRecklessly(const MonkeyCase& start, int frames) {
  const unsigned seed = start.seed + seedOffset();
  TempDir dir;
  testing_support::copyGamePictures(dir.path());
  {
    engine::SqliteStore profile(dir.file("velmora.sqlite3"));
    if (start.veteran) {
      SaveData(profile).save(veteranProfile());
      HintBoard::markAllSeen(profile);  // a veteran has met every first-time hint
    }
  }
  app::Options options;
  options.headless = true;
  options.dataDir = dir.path().string();
  options.seed = seed;
  options.lang = seed % 2 ? "en" : "ja";
  options.date = kDate;
  options.scene = start.scene;
  // Opening elsewhere than the title takes over a run in progress, as a resumed run does.
  app::Game game(options, [&start](GameContext& context) {
    if (!start.scene.empty()) context.run.resume(start.run, false, false);
  });
  const RunState& run = game.context().run;
  engine::Engine& engine = game.engine();
  auto& platform = services::platform(engine);
  platform.urls = std::make_unique<NotedUrls>();
  platform.shareSheet = std::make_unique<services::desktop::DesktopShareSheet>(
      engine, [](const std::string&) { return true; });

  Monkey monkey(engine, game.frontend().input(), seed);
  RunReport report;
  std::string lastProfile;
  report.scenesVisited.push_back(engine.activeScene());
  engine.setSceneLoadedListener([&report, &run](const std::string& name) {
    report.scenesVisited.push_back(name + "@" + std::to_string(run.stage()));
  });
  for (int frame = 0; frame < frames; ++frame) {
    monkey.beforeFrame();
    engine.stepFrames(1);
    // Draw now and then, so the pictures of every screen are exercised too.
    if (frame % 500 == 499) game.frontend().render();
    std::string broken = brokenInvariant(engine, run, game.store(), lastProfile);
    if (!broken.empty()) {
      report.failure = "seed " + std::to_string(seed) + ", frame " + std::to_string(frame) + ": " +
                       broken + "\nlast actions:\n" + monkey.history();
      break;
    }
  }
  report.lastActions = monkey.history();
  report.finalState = "stage " + std::to_string(run.stage()) + " hp " + std::to_string(run.hp()) +
                      " gold " + std::to_string(run.gold()) + " deck " +
                      std::to_string(run.deck().size()) + " profile " +
                      game.store().getString(SaveData::kKeySaveData);
  return report;
}

class MonkeyFixture : public testing_support::GameFixture {
 protected:
  void TearDown() override { GameFixture::TearDown(); }
};

class MonkeyTest : public MonkeyFixture, public ::testing::WithParamInterface<MonkeyCase> {};

TEST_P(MonkeyTest, RecklessPlayKeepsTheGameWhole) {
  RunReport report = playRecklessly(GetParam(), kFramesPerSeed);
  ASSERT_TRUE(report.failure.empty()) << report.failure;
  std::string path;
  for (const auto& s : report.scenesVisited) path += s + " ";
  RecordProperty("scenes", path);
  // A monkey stuck on the title tested nothing of the run.
  EXPECT_GT(report.scenesVisited.size(), 1u) << path << "\n" << report.lastActions;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, MonkeyTest,
    ::testing::Values(
        MonkeyCase{1, false}, MonkeyCase{2, false}, MonkeyCase{3, true},
        MonkeyCase{4, true, scene_names::kBattleScene, midRun(9, 6, 100)},
        MonkeyCase{5, true, scene_names::kShopScene, withFullDeck(midRun(29, 30, 2000))},
        MonkeyCase{6, true, scene_names::kShopScene, midRun(0, 70, 100, Mode::NormalNoPower)},
        MonkeyCase{7, true, scene_names::kEndScene, midRun(32, 70, 100)},
        MonkeyCase{8, true, scene_names::kBattleScene, midRun(32, 20, 400)},
        MonkeyCase{9, true, scene_names::kBattleScene,
                   withEveryTreasure(midRun(33, 10, 100, Mode::Hard))}),
    [](const auto& info) {
      const MonkeyCase& c = info.param;
      return (c.veteran ? "veteran" : "fresh") + std::to_string(c.seed) +
             (c.scene.empty() ? "" : "_" + c.scene);
    });

TEST_F(MonkeyFixture, OneSeedPlaysTheSameWayTwice) {
  const MonkeyCase start{11, true, scene_names::kBattleScene, midRun(3, 20, 100)};
  RunReport first = playRecklessly(start, 1200);
  RunReport second = playRecklessly(start, 1200);
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  EXPECT_EQ(first.scenesVisited, second.scenesVisited);
  EXPECT_EQ(first.finalState, second.finalState);
}

}  // namespace
