// The history through the real scenes: one row per run end, none for a practice rematch, and
// the daily run's one attempt a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "battle/battle_game_manager.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/history_table.h"
#include "core/run_history.h"
#include "core/scene_names.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "play/action_log.h"
#include "scenes/history_scene.h"
#include "scenes/recording_viewer.h"
#include "scenes/scene_flow.h"
#include "scenes/scenes.h"
#include "screens/game_over_panel.h"
#include "screens/history_screen.h"
#include "services/leaderboard_ids.h"
#include "services/platform_services.h"
#include "support/fake_services.h"
#include "support/scene_fixture.h"

namespace {

// Drives real scenes from the title through battles, end panels, the shop and the history, then
// reads the store back to see what a run's end left there. The helpers step whole frames, so an
// action that changes the scene is followed by settle() or untilScene() before the next scene's
// objects are looked up. fall() needs a battle or practice scene on show and steps long enough for
// its end panel to come up. The tests hold the in-memory run, the stored run start and the history
// rows against one another.
class HistoryFlowTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    setUpScenes({.startedProfile = true, .portraitScreen = false});
    // Past the tutorial and the first fall's talk.
    for (int i = 0; i < 4; ++i) context().profile().incPlayCount();
    registerScenes();
    load(scene_names::kTitleScene);
  }
  /// Past a fade out and the next scene's fade in.
  void settle() { engine.stepFrames(130); }
  /// Steps until `scene` has just been built (past the fade out alone).
  void untilScene(const std::string& scene) {
    // The limit of 600 frames makes a scene that does not come fail the assertion instead of
    // hanging the test. Stepping one frame at a time stops as soon as the name matches, so
    // entriesOver() can watch a battle from its beginning; settle() would already be well into it.
    for (int i = 0; i < 600 && engine.activeScene() != scene; ++i) engine.stepFrames(1);
    ASSERT_EQ(engine.activeScene(), scene);
  }
  scenes::GameFlow& flow() { return *engine.getSystem<scenes::GameFlow>(); }
  // Reads the store anew on every call, so a result held from before an action does not follow
  // later writes. Index 0 is the latest run end, which the tests below count on.
  std::vector<HistoryRow> rows() { return HistoryTable(store_).newestFirst(); }
  GameOverPanel* panel() { return engine.findBehaviour<GameOverPanel>(); }
  // The panel can be in the scene while still hidden, so finding it is not enough.
  bool panelShown() { return panel() && panel()->gameObject().activeInHierarchy(); }

  /// The hero falls in the battle on show; steps until the end panel is up.
  void fall() {
    ASSERT_EQ(engine.activeScene() == scene_names::kBattleScene ||
                  engine.activeScene() == scenes::kPracticeScene,
              true);
    auto* hero = engine.findBehaviour<PlayerUnit>();
    ASSERT_NE(hero, nullptr);
    // The source is set before the blow because the row's cause is expected to name it. The 10000
    // damage fells the hero in one hit, without waiting for an enemy to do it.
    hero->hitSource = CardId::PigBoss2;
    hero->decreaseHp(10000, {0, -1, 0}, false, true, false);
    engine.stepFrames(60 * 6);
  }
};

TEST_F(HistoryFlowTest, EachRunEndWritesOneRowAndARetryKeepsIt) {
  flow().startNewGame(Mode::Normal);
  settle();
  // Read while this run is the current one, since later starts store their own. The comparison
  // below casts it to signed 64 bits, the form the row is compared in.
  const auto seed = run_history::runStart(store_).seed;
  fall();
  ASSERT_TRUE(panelShown());
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].result, static_cast<int>(RunResult::Lost));
  EXPECT_EQ(rows()[0].cause, "PigBoss2");
  EXPECT_EQ(rows()[0].seed, static_cast<std::int64_t>(seed));
  EXPECT_FALSE(rows()[0].snapshot.empty()) << "the rematch needs the battle's start";

  // The advert's retry fights the battle again: the same run, so the same row.
  panel()->continueBonus();
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].result, static_cast<int>(RunResult::Lost));

  // A new run suspended and thrown away for another: given up, one more row.
  panel()->clickRestartButton();
  settle();
  flow().backToTitle(true);
  settle();
  flow().startNewGame(Mode::Hard);
  settle();
  // Index 0 is now the restarted Normal run that was thrown away, and the lost run has moved to
  // index 1. The Hard run just begun has no row until it ends.
  ASSERT_EQ(rows().size(), 2u);
  EXPECT_EQ(rows()[0].result, static_cast<int>(RunResult::GivenUp));
  EXPECT_EQ(rows()[0].mode, static_cast<int>(Mode::Normal));
  EXPECT_GT(rows()[0].gameMilliseconds, 0) << "the time played before the suspension";

  // A run that wins its last stage: cleared.
  context().run.setStage(34);  // won the last stage of Hard
  ASSERT_NE(panel(), nullptr);
  // The last battle is not fought: with the stage set past the end, showing the end panel by hand
  // is enough for the row to be written, and two frames let that happen.
  panel()->gameObject().setActive(true);
  engine.stepFrames(2);
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[0].result, static_cast<int>(RunResult::Cleared));
  EXPECT_EQ(rows()[0].mode, static_cast<int>(Mode::Hard));
}

TEST_F(HistoryFlowTest, AGivenUpRunsStoredTimeOfAnyTextGivesNoNegativePlayTime) {
  // Each text breaks a different shortcut. A NaN compares false with every number, so a plain
  // comparison may let it through; 1e308 is a finite double, but a thousand times it is not; 1e999
  // is already too large for a double; 12.5s has a letter after the number. Converting an
  // out-of-range double to an integer is undefined in C++, so the limits have to come before the
  // conversion.
  for (const char* stored : {"nan", "inf", "1e308", "-1", "-inf", "1e999", "12.5s"}) {
    flow().startNewGame(Mode::Normal);
    settle();
    flow().backToTitle(true);
    settle();
    // Written after the run has been suspended, so this text and not the real time is what the
    // next start finds.
    store_.setString(run_history::kRunSecondsKey, stored);
    store_.commit();
    // Counted after the suspension, so the one extra row can come only from the next start
    // throwing the run away.
    const size_t before = rows().size();
    flow().startNewGame(Mode::Normal);  // throws the suspended run away: a given-up row
    settle();
    ASSERT_EQ(rows().size(), before + 1) << stored;
    EXPECT_EQ(rows()[0].result, static_cast<int>(RunResult::GivenUp)) << stored;
    EXPECT_GE(rows()[0].gameMilliseconds, 0) << stored;
    // The upper bound goes through the same conversion to milliseconds as a real time, so it stays
    // right if the limit in seconds is changed.
    EXPECT_LE(rows()[0].gameMilliseconds,
              run_history::runMilliseconds(run_history::kMostRunSeconds))
        << stored;
  }
}

TEST_F(HistoryFlowTest, APracticeRematchWritesNothingAndEndsInTheHistory) {
  flow().startNewGame(Mode::Normal);
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  panel()->clickBackTitleButton();
  settle();

  // Both copies are taken after the lost run has written its row and the title has settled. Any
  // difference at the end therefore comes from the rematch or the way back from it.
  const std::string profileBefore = store_.getString(SaveData::kKeySaveData);
  const auto committedBefore = store_.committedTexts();
  ASSERT_TRUE(scenes::startPractice(engine, context(), rows()[0]));
  settle();
  ASSERT_EQ(engine.activeScene(), scenes::kPracticeScene);
  ASSERT_NE(engine.find("PracticeBand"), nullptr) << "the practice label is on screen";
  fall();
  engine::GameObject* end = engine.find("PracticeEnd");
  ASSERT_TRUE(end && end->activeInHierarchy());
  EXPECT_FALSE(panelShown()) << "the scoring panel never shows in practice";
  auto* words = end->findChild("Box")->findChild("Words")->getBehaviour<engine::ui::Text>();
  EXPECT_EQ(words->getText(), "Practice: defeated");
  auto* back = end->findChild("Box")->findChild("BackToHistory");
  // Raises the click event directly, so the button's place on the screen and any pointer handling
  // play no part here.
  back->getBehaviour<engine::ui::Button>()->onClick.invoke();
  settle();
  EXPECT_EQ(engine.activeScene(), scenes::kHistoryScene);

  EXPECT_EQ(store_.getString(SaveData::kKeySaveData), profileBefore);
  EXPECT_EQ(store_.committedTexts(), committedBefore) << "no key changed at all";
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(HistoryFlowTest, ALadderRunsRematchPlaysWithItsLevelsHandicaps) {
  flow().startNewGame(Mode::Normal);
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  // A copy, so the level is changed for this rematch while the stored row stays as the run left
  // it.
  HistoryRow row = rows()[0];
  row.level = 2;
  ASSERT_TRUE(scenes::startPractice(engine, context(), row));
  // Checked without stepping a frame: startPractice() itself has to set the level and handicaps on
  // the run, before the practice scene is built.
  EXPECT_EQ(context().run.ladderLevel(), 2);
  EXPECT_EQ(context().run.handicaps(), context().ladder().handicapsAt(2));
}

/// An enemy-side unit (an entry or the chest) as it first appears.
struct Entry {
  CardId card;
  int frame;
  float x;
  // The defaulted comparison covers all three fields and compares x exactly. A rematch must bring
  // the same card on the same frame at the very same place, not merely close to it.
  bool operator==(const Entry&) const = default;
};

/// The enemy-side units that appear over `frames` frames with no card played.
std::vector<Entry> entriesOver(engine::Engine& engine, int frames) {
  std::vector<Entry> entries;
  std::set<const Unit*> met;
  for (int frame = 0; frame < frames; ++frame) {
    engine.stepFrames(1);
    for (const Unit* unit : engine.findBehaviours<Unit>()) {
      // The side is tested first, so friends are not put in the set. A failed insert means the
      // unit was listed on an earlier frame, which leaves one entry per unit, at its first
      // appearance.
      if (unit->isFriend || !met.insert(unit).second) continue;
      entries.push_back({unit->cardId, frame, unit->gameObject().position().x});
    }
  }
  return entries;
}

TEST_F(HistoryFlowTest, APracticeRematchFightsTheFatalBattlesOwnEnemies) {
  context().random.seed(2026);
  flow().startNewGame(Mode::Normal);
  // Stops at the start of the battle rather than after the fade in, because frame numbers in both
  // lists count from this point.
  untilScene(scene_names::kBattleScene);
  const auto* manager = engine.findBehaviour<BattleGameManager>();
  ASSERT_NE(manager, nullptr);
  // Copied, because the manager belongs to this scene and is looked up again once the practice
  // scene has replaced it.
  const std::vector<CardId> roster = manager->enemyList;
  const std::vector<Entry> original = entriesOver(engine, 60 * 8);
  // Guards the comparison at the end, which two empty lists would also pass.
  ASSERT_GE(original.size(), 3u) << "the chest and the first entries";
  fall();
  ASSERT_EQ(rows().size(), 1u);
  panel()->clickBackTitleButton();
  settle();

  // The generator has moved on since; the rematch draws from where the battle began.
  for (int i = 0; i < 50; ++i) context().random.range(0, 100);
  ASSERT_TRUE(scenes::startPractice(engine, context(), rows()[0]));
  untilScene(scenes::kPracticeScene);
  manager = engine.findBehaviour<BattleGameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->enemyList, roster);
  EXPECT_EQ(entriesOver(engine, 60 * 8), original);
}

TEST_F(HistoryFlowTest, ARematchOfARowWithNumbersAtTheEndsOfIntFightsWithTheProfilesLimits) {
  // A damaged or hand-made row: every number of the run at INT_MAX, or all but the life at
  // INT_MIN. The battle must play (and, under the sanitizers, without an overflow).
  const std::string top =
      "2147483647 2147483647 2147483647 2147483647 2147483647 2147483647 "
      "2147483647 2147483647 2147483647 2147483647 2147483647 0 0";
  const std::string bottom =
      "-2147483648 2147483647 -2147483648 -2147483648 -2147483648 "
      "-2147483648 -2147483648 -2147483648 -2147483648 -2147483648 "
      "-2147483648 0 0";
  // One added to INT_MAX, or one taken from INT_MIN, no longer fits an int, and signed overflow is
  // undefined in C++. The numbers thus have to be brought within the limits before the battle
  // calculates with them.
  for (const std::string& numbers : {top, bottom}) {
    HistoryRow row;
    row.date = 20261224;
    // A snapshot here is a line of thirteen numbers followed by a line of card names, in which a
    // card may occur twice.
    row.snapshot = numbers + "\nDog1 Cat1 Dog1\n";
    // The id given by the table is put back into the local row, so that it names the stored one.
    row.id = HistoryTable(store_).append(row);
    ASSERT_TRUE(scenes::startPractice(engine, context(), row)) << numbers;
    untilScene(scenes::kPracticeScene);
    engine.stepFrames(60 * 10);
    EXPECT_LE(context().run.stage(), save_limits::kStage.max) << numbers;
    EXPECT_LE(context().run.maxHp(), save_limits::kHp.max) << numbers;
    EXPECT_GE(context().run.gold(), 0) << numbers;
    EXPECT_LE(context().run.gold(), save_limits::kGold.max) << numbers;
    fall();
    engine.stepFrames(60 * 6);
  }
  // The two rows are those appended by the loop itself, one per round.
  EXPECT_EQ(rows().size(), 2u) << "a rematch writes no row of its own";
}

TEST_F(HistoryFlowTest, TheDailyRunIsOneAttemptADayOnItsDatesSeedAndReportsToItsBoard) {
  auto services = services::PlatformServices::unavailable();
  auto games = std::make_unique<fakes::FakeGamesClient>();
  // The plain pointer is taken before the move, after which games is empty. The installed services
  // own the client from then on.
  fakes::FakeGamesClient* board = games.get();
  services->games = std::move(games);
  services::install(engine, std::move(services));
  engine.device().setDateOverride(20261224);
  ASSERT_TRUE(flow().startDailyRun(20261224));
  // Taken after the accepted start, so the refused one is shown not to count as a play.
  const int plays = context().profile().getPlayCount();
  EXPECT_FALSE(flow().startDailyRun(20261224)) << "a second attempt the same day";
  EXPECT_EQ(context().profile().getPlayCount(), plays);
  settle();
  EXPECT_EQ(context().run.mode(), run_history::kDailyMode);
  EXPECT_TRUE(context().run.withoutRelease());
  EXPECT_EQ(run_history::runStart(store_).seed, run_history::dailySeed(20261224));
  EXPECT_TRUE(run_history::runStart(store_).daily);
  ASSERT_EQ(engine.activeScene(), scene_names::kShopScene) << "no power: the ruby shop first";
  // The daily run opened the shop, and fall() needs a battle on show.
  flow().leaveShop();
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_TRUE(rows()[0].daily);
  // Searched by board, since the same run may be reported to others and in any order.
  const auto daily = std::find_if(board->reports.begin(), board->reports.end(), [](const auto& r) {
    return r.board == LeaderboardIds::kLeaderboardDaily;
  });
  ASSERT_NE(daily, board->reports.end());
  EXPECT_EQ(daily->score, rows()[0].score);
  EXPECT_TRUE(flow().startDailyRun(20261225)) << "the next day opens again";
  EXPECT_FALSE(flow().startDailyRun(20261224)) << "a clock set back: no second attempt";
  EXPECT_FALSE(flow().startDailyRun(20261223)) << "nor one for a day never played";
  // The 23rd was not played, yet counts as such: the 25th has been started, and a date before the
  // latest one is closed. Dates written as year, month and day compare in calendar order, 20261223
  // < 20261225.
  EXPECT_TRUE(run_history::dailyPlayed(store_, 20261223));
}

TEST_F(HistoryFlowTest, ARunsDetailSaysWhereItStandsOnTheOnlineBoards) {
  using State = services::GamesClient::RunStatus::State;
  auto services = services::PlatformServices::unavailable();
  auto games = std::make_unique<fakes::FakeGamesClient>();
  fakes::FakeGamesClient* client = games.get();
  services->games = std::move(games);
  services::install(engine, std::move(services));
  flow().startNewGame(Mode::Normal);
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  const std::int64_t id = rows()[0].id;

  // Loads without the fade, so two frames are enough before the screen is looked up.
  engine.loadSceneNow(scenes::kHistoryScene);
  engine.stepFrames(2);
  auto* screen = engine.findBehaviour<HistoryScreen>();
  ASSERT_NE(screen, nullptr);
  screen->showDetail(0);
  EXPECT_FALSE(screen->onlineNote->activeSelf()) << "never sent: nothing to say";

  client->statuses[id] = {State::Pending, ""};
  screen->showDetail(0);
  EXPECT_TRUE(screen->onlineNote->activeSelf());
  EXPECT_EQ(screen->onlineNoteText(), "Online: the server is replaying it to check it");
  ASSERT_TRUE(client->refreshes.count(id)) << "a pending run is asked about again";

  // The answer comes while the detail shows: the note follows it.
  client->statuses[id] = {State::Rejected, "claimed score 1290, replayed 1180"};
  // The fake keeps the callback handed over with the refresh; calling it plays the server's
  // answer. The new status is set first, because the callback makes the note read it again.
  client->refreshes[id]();
  EXPECT_EQ(screen->onlineNoteText(), "Online: rejected — claimed score 1290, replayed 1180");
  // Emptied so that an entry found after the next showDetail() could only come from that call.
  client->refreshes.clear();
  client->statuses[id] = {State::Verified, ""};
  screen->showDetail(0);
  EXPECT_EQ(screen->onlineNoteText(), "Online: verified, on the boards");
  EXPECT_FALSE(client->refreshes.count(id)) << "a decided run is not asked about";
}

TEST_F(HistoryFlowTest, EveryRunKeepsItsOwnActionsAndWatchPlaysThemBack) {
  std::string watched;
  // Stands in for the real viewer: it keeps the text it was given and reports success. It holds a
  // reference to watched, which is declared first and lives as long as the test body.
  engine.addSystem(std::make_unique<scenes::RecordingViewer>([&watched](const std::string& log) {
    watched = log;
    return true;
  }));
  flow().startNewGame(Mode::Normal);
  settle();
  fall();
  ASSERT_EQ(rows().size(), 1u);
  const auto row = HistoryTable(store_).find(rows()[0].id);
  ASSERT_TRUE(row);
  const play::ActionLog log = play::readLog(row->actionLog, "row");
  EXPECT_EQ(log.begins, play::LogStart::Run) << "no --record needed";
  EXPECT_EQ(log.scene, scene_names::kBattleScene);
  EXPECT_EQ(log.run.seed, run_history::runStart(store_).seed);
  // fall() alone steps 360 frames, so a log that stopped at the blow or soon after would stay
  // under 300.
  EXPECT_GT(log.frames, 60 * 5) << "the log reaches the run's end";

  // A run put aside and then given up keeps what was played up to the suspension.
  panel()->clickRestartButton();
  settle();
  flow().backToTitle(true);
  // Three rounds are 390 frames on the way to and on the title. With the 130 before the
  // suspension, a log that kept running would pass 500, far over the 200 allowed below.
  for (int i = 0; i < 3; ++i) settle();
  flow().startNewGame(Mode::Hard);
  settle();
  ASSERT_EQ(rows().size(), 2u);
  const auto givenUp = HistoryTable(store_).find(rows()[0].id);
  ASSERT_EQ(givenUp->result, static_cast<int>(RunResult::GivenUp));
  const play::ActionLog aside = play::readLog(givenUp->actionLog, "row");
  EXPECT_EQ(aside.begins, play::LogStart::Run);
  EXPECT_LT(aside.frames, 200) << "it ends at the suspension, not on the title after it";

  engine.loadSceneNow(scenes::kHistoryScene);
  engine.stepFrames(2);
  auto* screen = engine.findBehaviour<HistoryScreen>();
  ASSERT_NE(screen, nullptr);
  // Index 1 is the older run, the lost one whose log was read into row above; the given-up run is
  // at 0.
  screen->showDetail(1);
  EXPECT_FALSE(screen->watchNote->activeSelf()) << "a whole run needs no note";
  screen->watchShown();
  EXPECT_EQ(watched, row->actionLog);
}

TEST(DailySeed, IsFixedPerDateAndDiffersBetweenDates) {
  EXPECT_EQ(run_history::dailySeed(20261224), run_history::dailySeed(20261224));
  // The hash is part of the game: every player and every build must agree on it.
  EXPECT_EQ(run_history::dailySeed(20261224), 0x740caa92679c471aULL);
  std::set<std::uint64_t> seeds;
  // Gives 20261201 to 20261231. A set drops duplicates, so 31 entries mean that no two days of the
  // month share a seed.
  for (int day = 1; day <= 31; ++day) seeds.insert(run_history::dailySeed(20261200 + day));
  EXPECT_EQ(seeds.size(), 31u);
}

}  // namespace

TEST_F(HistoryFlowTest, TheHistoryButtonsCalendarShowsToday) {
  // The emoji font's calendar shows one fixed day; the button draws today's page instead.
  const struct {
    int date;
    Language language;
    const char *month, *day;
  } cases[] = {{20261225, Language::English, "DEC", "25"},
               {20270103, Language::English, "JAN", "3"},
               {20270717, Language::Japanese, "7月", "17"}};
  for (const auto& c : cases) {
    engine.device().setDateOverride(c.date);
    context().language = c.language;
    // The title is loaded again for each case, after the date and language are set, so that its
    // page is built from them. For 20270103 the day reads 3, without the leading zero.
    engine.loadSceneNow(scene_names::kTitleScene);
    engine.stepFrames(2);
    engine::GameObject* page = engine.find("CalendarPage");
    ASSERT_NE(page, nullptr) << c.date;
    EXPECT_EQ(
        page->findChild("Band")->findChild("Month")->getBehaviour<engine::ui::Text>()->getText(),
        c.month);
    EXPECT_EQ(page->findChild("Day")->getBehaviour<engine::ui::Text>()->getText(), c.day);
  }
}
