/*
 * Scores a finished run once, fills the result screen, records the run and handles the ways to
 * leave. start and onEnable both lead to scoreAndStore, which writes the texts, sets up the ads,
 * reports and records the result, and shows the hit recap. The score is kept in score_, and the
 * later button handlers consult it. Continue, restart and back to title share the beginLeaving
 * guard, while the ruby bonus has its own flag and leaves the screen open.
 */
#include "screens/game_over_panel.h"

#include <algorithm>

#include "battle/hero_hit_log.h"
#include "core/game_context.h"
#include "core/history_table.h"
#include "core/phrases.h"
#include "core/run_end.h"
#include "core/run_history.h"
#include "core/stage_table.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/required_refs.h"
#include "screens/hit_recap.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"
#include "services/ads_controller.h"
#include "services/leaderboard_report.h"
#include "services/review_manager.h"

namespace {
std::string num(int v) { return std::to_string(v); }
}  // namespace

const std::string& GameOverPanel::l(const Pair& pair) const { return context_.text(pair); }

void GameOverPanel::onAttach() {
  // The engine is remembered so that the destructor delists the panel from the same engine it was
  // enlisted in.
  listedIn_ = &engine();
  listedIn_->enlist(engine::kindOf<GameOverPanel>(), *this);
}

GameOverPanel::~GameOverPanel() {
  if (listedIn_) listedIn_->delist(engine::kindOf<GameOverPanel>(), *this);
}

void GameOverPanel::start() {
  wired_ =
      engine::requireRefs("GameOverPanel", {{"gameoverText", engine::isSet(gameoverText)},
                                            {"scoreText", engine::isSet(scoreText)},
                                            {"scoreDetails", engine::isSet(scoreDetails)},
                                            {"haveCardLists", engine::isSet(haveCardLists)},
                                            {"ruby", engine::isSet(ruby)},
                                            {"rubyBonusButton", engine::isSet(rubyBonusButton)},
                                            {"restartButton", engine::isSet(restartButton)},
                                            {"continueButton", engine::isSet(continueButton)}});
  scoreAndStore();
}

void GameOverPanel::onEnable() { scoreAndStore(); }

void GameOverPanel::scoreAndStore() {
  // Scoring waits until start has found every required widget, so an earlier onEnable does
  // nothing. scored_ is set before the work, so showing the panel again neither records nor
  // reports the run twice.
  if (scored_ || !wired_) return;
  scored_ = true;
  rubyBonusPaid_ = false;
  leaving_ = false;
  score_ = rules::scoreOf(context_.run);
  SaveData save = context_.profile();
  const int total = score_.total();
  const int playCount = save.getPlayCount();

  ui_refs::setText(gameoverText, phrases::runHeadline(context_.language, playCount, score_.stage,
                                                      score_.cleared));
  // A cleared run can be neither continued nor restarted from here.
  if (score_.cleared) {
    ui_refs::setActive(restartButton, false);
    ui_refs::setActive(continueButton, false);
  }

  int bestStage = 0, bestScore = 0;
  save.getResult(score_.mode, bestStage, bestScore);
  // The best score is read before recordRunEnd stores this run, so the run is not compared with
  // itself. A tie is not a new best: with 500 stored, 500 gives false and 501 gives true.
  const bool newBest = bestScore < total;
  ui_refs::setText(scoreText, phrases::scoreLine(context_.language, total, newBest));
  if (newBest) ui_refs::setTextColor(scoreText, ui_refs::kRed);
  writeDetails();

  // recordRunEnd and the ruby bonus both read this value, so it must be set before either runs.
  rubyNum = score_.rubies();
  ui_refs::setText(ruby, phrases::rubiesEarned(context_.language, rubyNum));

  auto& ads = engine().createObject("AdsObj");
  adsController = &ads.addBehaviour<AdsController>();
  adsController->adInit();

  // One continue per run: a run that already used it loses the button.
  if (score_.continued) ui_refs::setActive(continueButton, false);
  // Tests for exactly 4, so the review is asked for at that play count and not at later ones.
  if (playCount == 4) {
    if (auto* review = ReviewManager::instance(engine())) review->requestReview();
  }
  services::reportRunResult(engine(), score_.mode, score_.stage, total, playCount,
                            context_.run.ladderLevel());
  recordRunEnd(total);
  showRecap();
}

void GameOverPanel::recordRunEnd(int total) {
  const HeroHitLog& log = HeroHitLog::of(engine());
  engine::KeyValueStore& store = context_.store;
  const run_history::RunStart start = run_history::runStart(store);
  run_history::RowInput in;
  in.result = score_.cleared ? RunResult::Cleared : RunResult::Lost;
  in.score = total;
  in.rubies = rubyNum;
  in.date = engine().device().localDate();
  // The cause is the attacker of the last hit, and is left unset for a cleared run or when no hit
  // was logged.
  if (const HeroHit* last = log.lastHit(); last && !score_.cleared) {
    in.cause = std::string(cardIdName(last->attacker));
  }
  in.gameMilliseconds = run_history::runMilliseconds(log.runSeconds());
  in.actionLog = actionLog ? actionLog() : std::string();
  in.snapshot = log.battleSnapshot();
  run_history::GameOver end;
  end.mode = score_.mode;
  end.stage = score_.stage;
  end.score = total;
  end.rubies = rubyNum;
  end.lost = !score_.cleared;
  end.ladderLevel = context_.run.ladderLevel();
  end.row = run_history::rowOf(context_.run, start, in);
  end.deck = context_.run.deck();
  end.treasures = context_.run.treasures();
  // The id exists only once the run is recorded, so the submitted row is a copy that receives it;
  // end.row stays without it.
  HistoryRow row = end.row;
  row.id = run_history::recordGameOver(store, end);
  services::submitRun(engine(), store, row);
  if (start.daily) services::reportDailyResult(engine(), total);
}

void GameOverPanel::showRecap() {
  const bool lost = !score_.cleared;
  ui_refs::setActive(recapToggle, lost);
  // Without a recap widget the card list keeps its state, since nothing would take its place.
  if (!recap) return;
  recap->show(HeroHitLog::of(engine()));
  recap->gameObject().setActive(lost);
  ui_refs::setActive(haveCard, !lost);
}

void GameOverPanel::toggleRecap() {
  if (!recap || score_.cleared) return;
  // The recap and the card list swap places, so one hides whenever the other shows.
  const bool showRecap = !recap->gameObject().activeSelf();
  recap->gameObject().setActive(showRecap);
  ui_refs::setActive(haveCard, !showRecap);
}

void GameOverPanel::writeDetails() {
  const rules::RunScore& s = score_;
  std::string parts = l(kReachedStageStr) + num(s.stagePoints()) + "\n" + l(kTreasureStr) +
                      num(s.treasurePoints()) + "\n" + l(kMaxHpStr) + num(s.maxHp) + "\n" +
                      l(kGoldStr) + num(s.gold) + "\n";
  // Clean-fight bonuses worth zero get no line at all.
  if (s.cleanMinorPoints() != 0) parts += l(kNoDamageMinorStr) + num(s.cleanMinorPoints()) + "\n";
  if (s.cleanBossPoints() != 0) parts += l(kBossNoDamageStr) + num(s.cleanBossPoints());
  ui_refs::setText(scoreDetails[0], parts);

  const int m = s.modeMultiplier();
  std::string mult = l(kModeStr) + (m == 2 ? l(kHardStr) : l(kNormalStr)) + " ×" + num(m) + "\n";
  // Having bought nothing replaces the no-release label instead of adding a second line; both
  // cases print releaseMultiplier.
  if (s.withoutRelease)
    mult += (s.boughtNothing ? l(kBoughtNothingStr) : l(kNoReleaseStr)) +
            num(s.releaseMultiplier()) + "\n";
  if (const int level = context_.run.ladderLevel(); level > 0)
    mult += l(kLadderStr) + num(level) + " +" + num(s.ladderPercent) + "%\n";
  if (s.cleared) {
    mult += l(kClearAddScoreStr) + num(rules::kClearBonus) + "\n";
    if (s.lifePurchases == 0) mult += l(kNoLifeUpStr) + num(rules::kNoLifeBonus) + "\n";
    if (s.upgradePurchases == 0) mult += l(kNoUpgradeStr) + num(rules::kNoUpgradeBonus) + "\n";
    if (s.deletePurchases == 0) mult += l(kNoDeleteStr) + num(rules::kNoDeleteBonus);
  }
  ui_refs::setText(scoreDetails[1], mult);

  const CardList& cards = context_.cards();
  const auto& deck = context_.run.deck();
  for (size_t col = 0; col < haveCardLists.size(); ++col) {
    std::string names;
    // Each text column takes ten cards. A deck of 23 fills columns 0 and 1 with positions 0 to 9
    // and 10 to 19, puts 20 to 22 in column 2 and leaves later columns empty.
    for (size_t i = col * 10; i < deck.size() && i < col * 10 + 10; ++i) {
      const CardData* r = cards.getCardData(deck[i]);
      names += (r ? context_.text(r->cardName, r->cardNameEng) : std::string(cardIdName(deck[i]))) +
               "\n";
    }
    ui_refs::setText(haveCardLists[col], names);
  }
}

bool GameOverPanel::beginLeaving() {
  // One scene change per screen: a second tap during the fade must not start another run.
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameOverPanel::clickRubyBonus() {
  if (!adsController || rubyBonusPaid_) return;
  // The callback may run after the panel is gone, so it holds a reference it can test instead of a
  // bare this.
  engine::Ref<GameOverPanel> self(this);
  adsController->showAds([self] {
    if (self) self->rubyBonus();
  });
}

void GameOverPanel::rubyBonus() {
  // Checked again here because a second press before the first callback can start two requests;
  // the flag lets just one of them pay.
  if (rubyBonusPaid_) return;
  rubyBonusPaid_ = true;
  context_.profile().addRuby(rubyNum);
  // The bonus adds the run's rubies once more, so the text shows double: 12 earned reads as 24.
  ui_refs::setText(ruby, phrases::rubiesEarned(context_.language, rubyNum * 2));
  ui_refs::setTextColor(ruby, ui_refs::kRed);
  ui_refs::setActive(rubyBonusButton, false);
  screen_sound::playEffect(engine(), getRubySe);
}

void GameOverPanel::clickContinue() {
  if (!adsController || score_.continued || score_.cleared) return;
  engine::Ref<GameOverPanel> self(this);
  adsController->showAds([self] {
    if (self) self->continueBonus();
  });
}

void GameOverPanel::continueBonus() {
  RunState& run = context_.run;
  // The run's own flag is tested first, so a refused continue does not use up beginLeaving and
  // block the other buttons. score_.continued is the value from scoring time, while this one is
  // current.
  if (run.continued() || !beginLeaving()) return;
  run.setContinued(true);
  // The snapshot must be back in the run before retryBattle starts the battle from it.
  run.restoreContinueSnapshot();
  context_.sceneFlow().retryBattle();
}

void GameOverPanel::clickRestartButton() {
  if (!beginLeaving()) return;
  context_.sceneFlow().startNewGame(context_.run.mode());
}

void GameOverPanel::clickBackTitleButton() {
  if (!beginLeaving()) return;
  // The run's mode and stage decide between the ending and the title, not score_.cleared.
  if (StageTable::isGameClear(context_.run.mode(), context_.run.stage())) {
    context_.sceneFlow().toEnding();
  } else {
    context_.sceneFlow().backToTitle(false);
  }
}
