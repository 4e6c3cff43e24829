#include "screens/game_over_panel.h"

#include <algorithm>

#include "core/card_list.h"
#include "core/global_parameter.h"
#include "core/stage_table.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/mb_localize.h"
#include "screens/screen_sound.h"
#include "screens/ui_refs.h"
#include "services/ads_controller.h"
#include "services/leaderboard_report.h"
#include "services/review_manager.h"

namespace {
const std::string& L(const GameOverPanel::Pair& pair) { return mbLocalize::pick(pair); }
std::string num(int v) { return std::to_string(v); }
}  // namespace

void GameOverPanel::start() { scoreAndStore(); }

void GameOverPanel::onEnable() { scoreAndStore(); }

void GameOverPanel::scoreAndStore() {
  if (scored_) return;
  scored_ = true;
  rubyBonusPaid_ = false;
  leaving_ = false;
  score_ = RunScore::fromRun();
  SaveData save;
  const int total = score_.total();
  const int playCount = save.getPlayCount();

  if (score_.cleared) {
    ui_refs::setText(gameoverText, num(playCount) + L(clearStr));
    ui_refs::setActive(restartButton, false);
    ui_refs::setActive(continueButton, false);
  } else {
    ui_refs::setText(gameoverText,
                     num(playCount) + L(adventureStr) + num(score_.stageNum) + L(gameoverStr));
  }

  int bestStage = 0, bestScore = 0;
  save.getResult(score_.playMode, bestStage, bestScore);
  if (bestScore < total) {
    ui_refs::setText(scoreText, "New! " + L(scoreStr) + num(total));
    ui_refs::setTextColor(scoreText, ui_refs::kRed);
    bestScore = total;
  } else {
    ui_refs::setText(scoreText, L(scoreStr) + " " + num(total));
  }
  writeDetails();

  rubyNum = score_.rubies();
  ui_refs::setText(ruby, L(getRubyStr) + num(rubyNum));
  save.addRuby(rubyNum);

  bestStage = std::max(bestStage, score_.stageNum);
  save.resetSuspendData();
  save.setResult(score_.playMode, bestStage, bestScore);

  auto& ads = engine().createObject("AdsObj");
  adsController = &ads.addBehaviour<AdsController>();
  adsController->adInit();

  if (score_.isContinue) ui_refs::setActive(continueButton, false);
  if (playCount == 4) {
    if (auto* review = ReviewManager::Instance(engine())) review->RequestReview();
  }
  services::reportRunResult(engine(), score_.playMode, score_.stageNum, total, playCount);
}

void GameOverPanel::writeDetails() {
  const RunScore& s = score_;
  std::string parts = L(toutatsuStr) + num(s.stageNum * 30) + "\n" + L(treasureStr) +
                      num(s.treasures * 10) + "\n" + L(maxHpStr) + num(s.hpMax) + "\n" +
                      L(goldStr) + num(s.gold) + "\n";
  if (s.noDamageZako * 30 != 0) parts += L(zakoNodameStr) + num(s.noDamageZako * 30) + "\n";
  if (s.noDamageBoss * 150 != 0) parts += L(bossNoDamageStr) + num(s.noDamageBoss * 150);
  ui_refs::setText(scoreDetails[0], parts);

  const int m = s.modeMultiplier();
  std::string mult = L(modeStr) + (m == 2 ? L(hardStr) : L(normalStr)) + " ×" + num(m) + "\n";
  if (s.isNoRuby)
    mult += (s.isSumoguri ? L(sumoguriStr) : L(noReleaseStr)) + num(s.releaseMultiplier()) + "\n";
  if (s.cleared) {
    mult += L(clearAddScoreStr) + "1000\n";
    if (s.buyLifeCount == 0) mult += L(noLifeUpStr) + "1000\n";
    if (s.buyUpgradeCount == 0) mult += L(noUpgradeStr) + "500\n";
    if (s.buyDeleteCount == 0) mult += L(noDeleteStr) + "500";
  }
  ui_refs::setText(scoreDetails[1], mult);

  const CardList& cards = cardList ? *cardList : CardList::shared();
  const auto& deck = GlobalParameter::decklist;
  for (size_t col = 0; col < haveCardLists.size(); ++col) {
    std::string names;
    for (size_t i = col * 10; i < deck.size() && i < col * 10 + 10; ++i) {
      const CardData* r = cards.getCardData(deck[i]);
      names += (r ? r->getCardName() : std::string(cardIdName(deck[i]))) + "\n";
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
  engine::Ref<GameOverPanel> self(this);
  adsController->showAds([self] {
    if (self) self->rubyBonus();
  });
}

void GameOverPanel::rubyBonus() {
  if (rubyBonusPaid_) return;
  rubyBonusPaid_ = true;
  SaveData().addRuby(rubyNum);
  ui_refs::setText(ruby, L(getRubyStr) + num(rubyNum * 2));
  ui_refs::setTextColor(ruby, ui_refs::kRed);
  ui_refs::setActive(rubyBonusButton, false);
  screen_sound::playEffect(engine(), getRubySe);
}

void GameOverPanel::clickContinue() {
  if (!adsController || score_.isContinue || score_.cleared) return;
  engine::Ref<GameOverPanel> self(this);
  adsController->showAds([self] {
    if (self) self->continueBonus();
  });
}

void GameOverPanel::continueBonus() {
  if (GlobalParameter::isContinue || !beginLeaving()) return;
  GlobalParameter::isContinue = true;
  GlobalParameter::deployContinueData();
  StageTable::transScene(engine(), TagManager::BATTLE_SCENE, true, false,
                         GlobalParameter::playMode);
}

void GameOverPanel::clickRestartButton() {
  if (!beginLeaving()) return;
  StageTable::startNewGame(engine(), GlobalParameter::playMode);
}

void GameOverPanel::clickBackTitleButton() {
  if (!beginLeaving()) return;
  if (StageTable::isGameClear(GlobalParameter::playMode, GlobalParameter::getStageNum())) {
    StageTable::toEndScene(engine());
  } else {
    StageTable::backToTitle(engine(), false);
  }
}
