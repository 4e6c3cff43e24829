#include "scenes/scene_flow.h"

#include <memory>

#include "core/game_context.h"
#include "core/tag_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "presentation/bgm_manager.h"
#include "presentation/fade_panel.h"
#include "presentation/se_manager.h"
#include "rules/modes.h"
#include "rules/stage_flow.h"

namespace scenes {

void GameFlow::playStairs() {
  if (auto* o = engine_.find(TagManager::kSeManagerTag)) {
    if (auto* se = o->getBehaviour<SEManager>()) se->playStairsSE();
  }
}

void GameFlow::changeScene(const std::string& scene, bool fadeMusic, bool newRun, Mode mode) {
  if (fadeMusic) {
    if (auto* o = engine_.find(TagManager::kBgmManagerTag)) {
      if (auto* bgm = o->getBehaviour<BGMManager>()) bgm->fadeOutBgm();
    }
  }
  engine::Engine* e = &engine_;
  GameContext* context = &context_;
  auto complete = [e, context, scene, newRun, mode] {
    if (newRun) context->run.startNew(mode, context->profile());
    e->loadScene(scene);
  };
  FadePanel* fade = nullptr;
  if (auto* o = engine_.find(TagManager::kFadePanelTag)) fade = o->getBehaviour<FadePanel>();
  if (!fade) {
    engine::logWarning("scene change: no FadePanel in scene \"" + engine_.activeScene() + "\"");
    complete();
    return;
  }
  fade->fadeOut(complete);
}

void GameFlow::toNextStage() {
  RunState& run = context_.run;
  run.nextStage();
  run.countStageSinceShop();
  playStairs();
  const auto step = rules::stepInto(run.stage(), run.stagesSinceShop(),
                                    [] { return engine::rng::range(0, 2) == 1; });
  if (step.resetShopCount) run.resetStagesSinceShop();
  changeScene(step.shop ? TagManager::kShopScene : TagManager::kBattleScene, step.fadeMusic, false,
              Mode::Normal);
}

void GameFlow::leaveShop() {
  playStairs();
  context_.run.nextStage();
  changeScene(TagManager::kBattleScene, true, false, Mode::Normal);
}

void GameFlow::startNewGame(Mode mode) {
  SaveData profile = context_.profile();
  profile.incPlayCount();
  profile.resetSuspendData();
  playStairs();
  changeScene(rules::isWithoutRelease(mode) ? TagManager::kShopScene : TagManager::kBattleScene,
              true, true, mode);
}

void GameFlow::resumeSuspendedGame() {
  playStairs();
  if (auto* o = engine_.find(TagManager::kBgmManagerTag)) {
    if (auto* bgm = o->getBehaviour<BGMManager>()) bgm->fadeOutBgm();
  }
  SaveData profile = context_.profile();
  context_.run.resume(profile.getSuspensionData(), profile.continued(), profile.boughtNothing());
  profile.resetSuspendData();
  toNextStage();
}

void GameFlow::backToTitle(bool suspend) {
  if (suspend) {
    SaveData profile = context_.profile();
    profile.setContinued(context_.run.continued());
    profile.setBoughtNothing(context_.run.boughtNothing());
    profile.setSuspendData(context_.run.suspension());
  }
  changeScene(TagManager::kTitleScene, true, true, Mode::Normal);
}

void GameFlow::toEnding() { changeScene(TagManager::kEndScene, true, false, Mode::Normal); }

void GameFlow::retryBattle() { changeScene(TagManager::kBattleScene, true, false, Mode::Normal); }

GameFlow& installFlow(engine::Engine& engine, GameContext& context) {
  auto& flow = engine.addSystem(std::make_unique<GameFlow>(engine, context));
  context.flow = &flow;
  return flow;
}

}  // namespace scenes
