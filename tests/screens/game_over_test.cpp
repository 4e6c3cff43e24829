/*
 * Plays out the end of a run against a fake ad service, games client and review store, and checks
 * what the game-over panel shows, saves and offers. A test shapes a run with setUpRun, then show
 * builds and activates the panel and steps one frame, by which time the result is stored, so
 * earlier results must be in the profile before that. Buttons are clicked by direct calls, and an
 * advert's outcome arrives when the test calls finish on the fake. Scene changes take time, so
 * tests run 1.2 seconds before they look at the active scene.
 */
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "screens/battle_panels.h"
#include "screens/game_over_panel.h"
#include "screens/ui_refs.h"
#include "screens_fixture.h"
#include "services/platform_services.h"
#include "support/fake_services.h"

namespace {

using screens_test::ScreensFixture;

class GameOverTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    auto set = services::PlatformServices::unavailable();
    auto a = std::make_unique<fakes::FakeAds>();
    auto g = std::make_unique<fakes::FakeGamesClient>();
    auto r = std::make_unique<fakes::FakeReviewStore>();
    // The raw pointers are taken before the moves, which leave the unique_ptrs null. The set takes
    // ownership of the fakes; these pointers are for inspecting and driving them.
    ads = a.get();
    games = g.get();
    review = r.get();
    set->ads = std::move(a);
    set->games = std::move(g);
    set->review = std::move(r);
    services::install(engine, std::move(set));
    profile().init();
  }

  // A lost run: stage 12, three treasures, max HP 80, 45 gold, two clean ordinary battles.
  void setUpRun(Mode mode = Mode::Normal) {
    run().startNew(mode, profile());
    while (run().stage() < 12) run().nextStage();
    for (TreasureId id : {TreasureId::Cap, TreasureId::Key, TreasureId::Fan}) run().addTreasure(id);
    // Max HP and gold are set by difference once the treasures are in, so they come out at 80 and
    // 45 whatever the mode or a treasure gave before.
    run().raiseMaxHp(80 - run().maxHp());
    run().spendGold(run().gold() - 45);
    run().countCleanMinorBattle();
    run().countCleanMinorBattle();
  }

  /// The game-over panel as the battle builds it, shown.
  GameOverPanel& show() {
    clearScreens();
    auto& p = buildGameOverPanel(engine, game(), 31);
    p.gameObject().setActive(true);
    engine.stepFrames(1);
    return p;
  }

  fakes::FakeAds* ads = nullptr;
  fakes::FakeGamesClient* games = nullptr;
  fakes::FakeReviewStore* review = nullptr;
};

TEST_F(GameOverTest, StoresRubiesBestResultAndClearsTheSuspension) {
  // This copy and the game's own profile work on the same store: what is set here reaches the
  // panel, and what the panel saves is read back through it.
  SaveData save = profile();
  save.setSuspendData(run().suspension());
  save.incPlayCount();
  setUpRun();
  auto& p = show();
  EXPECT_EQ(textOf(p.gameoverText.get()), "1st adventure\nDefeated at stage 12.");
  // 360 + 30 + 80 + 45 + 60 = 575 at ×1. The rubies are a twentieth of that, rounded down: 575 /
  // 20 = 28.
  EXPECT_EQ(textOf(p.scoreText.get()), "New best! Score 575");
  EXPECT_EQ(p.scoreText->getBehaviour<engine::ui::Text>()->color(), ui_refs::kRed);
  EXPECT_EQ(textOf(p.ruby.get()), "Rubies earned: 28");
  EXPECT_EQ(save.getRuby(), 28);
  int stage = 0, score = 0;
  save.getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 12);
  EXPECT_EQ(score, 575);
  EXPECT_FALSE(save.getSuspensionData().haveSuspension);
  EXPECT_EQ(textOf(p.scoreDetails[0].get()),
            "Stage points 360\nTreasure points 30\nMax HP 80\nGold held 45\nFlawless battles 60\n");
  EXPECT_EQ(textOf(p.scoreDetails[1].get()), "Mode Normal ×1\n");
  // Three reports once signed in: stage, score, play count.
  ASSERT_EQ(games->reports.size(), 3u);
  EXPECT_EQ(games->reports[0].score, 12);
  EXPECT_EQ(games->reports[1].score, 575);
  EXPECT_EQ(games->reports[2].score, 1);
}

TEST_F(GameOverTest, EqualScoreIsNoNewBestAndAHigherBestStageStays) {
  // The stored score equals the 575 this run earns and the stored stage 20 beats its 12. Stage and
  // score are separate bests, and a tie is not announced as new.
  profile().setResult(Mode::Normal, 20, 575);
  setUpRun();
  auto& p = show();
  EXPECT_EQ(textOf(p.scoreText.get()), "Score 575");
  EXPECT_NE(p.scoreText->getBehaviour<engine::ui::Text>()->color(), ui_refs::kRed);
  int stage = 0, score = 0;
  profile().getResult(Mode::Normal, stage, score);
  EXPECT_EQ(stage, 20);
  EXPECT_EQ(score, 575);
}

TEST_F(GameOverTest, JapaneseBoughtNothingLineAndDeckColumns) {
  speak(Language::Japanese);
  setUpRun(Mode::HardNoPower);
  run().setBoughtNothing(true);
  std::vector<CardId> deck;
  // Twenty-one cards fill two columns of ten and leave one for the third. The score is the usual
  // 575 times 2 for hard and 3 for buying nothing, 3450.
  for (int i = 0; i < 21; ++i) deck.push_back(i % 2 ? CardId::Dog2 : CardId::Pheasant3);
  run().setDeck(deck);
  auto& p = show();
  EXPECT_EQ(textOf(p.scoreDetails[1].get()), "難易度ハード ×2\n素潜り ×3\n");
  EXPECT_EQ(textOf(p.scoreText.get()), "New! スコア3450");
  EXPECT_EQ(textOf(p.gameoverText.get()), "0回目の冒険\nステージ12にて力尽きた。");
  auto lines = [](const std::string& s) { return std::count(s.begin(), s.end(), '\n'); };
  EXPECT_EQ(lines(textOf(p.ownedCardColumns[0].get())), 10);
  EXPECT_EQ(lines(textOf(p.ownedCardColumns[1].get())), 10);
  EXPECT_EQ(textOf(p.ownedCardColumns[2].get()), "Pheasant3の名\n");
}

TEST_F(GameOverTest, ReviewIsRequestedOnTheFourthRunOnly) {
  for (int run = 3; run <= 5; ++run) {
    SaveData save = profile();
    while (save.getPlayCount() < run) save.incPlayCount();
    // The play count climbs through 3, 4 and 5 in one profile, so each pass compares with the
    // requests made before it; otherwise run 4's request would count for run 5.
    const size_t before = review->requests.size();
    setUpRun();
    show();
    engine.stepFrames(2);
    EXPECT_EQ(review->requests.size() > before, run == 4) << "run " << run;
  }
}

TEST_F(GameOverTest, RubyAdvertDoublesOnceAndOnlyWhenWatched) {
  setUpRun();
  auto& p = show();
  p.clickRubyBonus();
  engine.stepFrames(1);
  ASSERT_EQ(ads->shows.size(), 1u);
  // A skipped advert pays nothing and leaves the bonus open for a second try. The first argument
  // of finish picks the advert by the order of showing.
  ads->finish(0, services::ShowResult::Skipped);
  EXPECT_EQ(profile().getRuby(), 28);
  p.clickRubyBonus();
  engine.stepFrames(1);
  ads->finish(1, services::ShowResult::Finished);
  EXPECT_EQ(profile().getRuby(), 56);
  EXPECT_EQ(textOf(p.ruby.get()), "Rubies earned: 56");
  EXPECT_FALSE(p.rubyBonusButton->activeSelf());
  EXPECT_EQ(count("ruby_get"), 1);
}

TEST_F(GameOverTest, RetryByAdvertRestoresTheSnapshotOnce) {
  setUpRun();
  // The snapshot comes before the fourth treasure, the 500 gold and the fatal loss, so restoring
  // it must undo all three.
  run().saveContinueSnapshot();
  const int hpMax = run().maxHp();
  const int gold = run().gold();
  run().addTreasure(TreasureId::HotPot);
  run().earnGold(500);
  run().loseHp(1000);
  auto& p = show();
  p.clickContinue();
  engine.stepFrames(1);
  ads->finish(0, services::ShowResult::Finished);
  EXPECT_TRUE(run().continued());
  EXPECT_EQ(run().hp(), hpMax);
  EXPECT_EQ(run().gold(), gold);
  EXPECT_EQ(run().treasures().size(), 3u);
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(run().stage(), 12);

  // The continued run falls again: a third of the rubies and no continue.
  const int before = profile().getRuby();
  auto& again = show();
  EXPECT_FALSE(again.continueButton->activeSelf());
  // Both divisions round down: a total of 575 would give 28, then 9.
  EXPECT_EQ(profile().getRuby() - before, again.score().total() / 20 / 3);
}

TEST_F(GameOverTest, ClearedRunGoesToTheEndingWithoutRestartOrContinue) {
  setUpRun();
  while (run().stage() < 33) run().nextStage();
  auto& p = show();
  EXPECT_EQ(textOf(p.gameoverText.get()), "0th adventure\nCleared!!");
  EXPECT_FALSE(p.restartButton->activeSelf());
  EXPECT_FALSE(p.continueButton->activeSelf());
  EXPECT_EQ(textOf(p.scoreDetails[1].get()),
            "Mode Normal ×1\nClear 1000\nNo life up 1000\nNo upgrade 500\nNo delete 500");
  p.clickBackTitleButton();
  p.clickBackTitleButton();
  runSeconds(1.2);
  EXPECT_EQ(engine.activeScene(), scene_names::kEndScene);
}

TEST_F(GameOverTest, RestartCountsOneNewRunInTheSameMode) {
  setUpRun(Mode::Hard);
  auto& p = show();
  // Read after the panel is shown, so the difference holds just what restarting adds. The second
  // click lands before the scene has changed and must not add another run.
  const int plays = profile().getPlayCount();
  p.clickRestartButton();
  p.clickRestartButton();
  runSeconds(1.2);
  EXPECT_EQ(profile().getPlayCount(), plays + 1);
  EXPECT_EQ(engine.activeScene(), scene_names::kBattleScene);
  EXPECT_EQ(run().mode(), Mode::Hard);
  EXPECT_EQ(run().stage(), 1);
}

}  // namespace
