// An engine whose four scenes hold only the music object and the effect player, on a silent
// output, with a fresh profile and run state.
#pragma once

#include <string>

#include "core/global_parameter.h"
#include "core/save_data.h"
#include "core/tag_manager.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "presentation/audio/game_audio.h"
#include "presentation/bgm_manager.h"
#include "presentation/se_manager.h"
#include "support/game_fixture.h"

namespace audio_test {

class AudioFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BGMManager::isChangeBgm = false;
    BGMManager::Instance = nullptr;
    SaveData().init();
    sound::installAudio(engine_, false);
    for (const std::string& name :
         {TagManager::TITLE_SCENE, TagManager::BATTLE_SCENE, TagManager::SHOP_SCENE,
          TagManager::END_SCENE, std::string("Gallery")}) {
      engine_.registerScene(name, [](engine::Engine& e) {
        auto& bgm = e.createObject("BGMManager");
        bgm.setTag(TagManager::BGM_MANAGER_TAG);
        bgm.addBehaviour<BGMManager>();
        auto& se = e.createObject("SEManager");
        se.setTag(TagManager::SE_MANAGER_TAG);
        se.addBehaviour<SEManager>();
      });
    }
  }
  void TearDown() override {
    BGMManager::Instance = nullptr;
    BGMManager::isChangeBgm = false;
    GameFixture::TearDown();
  }

  /// Loads `scene` at stage `stage` and runs its first frame (the music object starts).
  void load(const std::string& scene, int stage = 1) {
    setStage(stage);
    engine_.loadScene(scene);
    engine_.stepFrames(2);
  }
  static void setStage(int stage) {
    if (stage == 0) {
      GlobalParameter::resteAll(SaveData::Mode::NormalNoPower);  // the ruby shop's stage 0
      return;
    }
    GlobalParameter::resetToProcessStart();
    while (GlobalParameter::getStageNum() < stage) GlobalParameter::nextStageNum();
  }
  BGMManager* music() const {
    auto* o = engine_.find(TagManager::BGM_MANAGER_TAG);
    return o ? o->getBehaviour<BGMManager>() : nullptr;
  }
  SEManager* effects() const {
    auto* o = engine_.find(TagManager::SE_MANAGER_TAG);
    return o ? o->getBehaviour<SEManager>() : nullptr;
  }
  /// Steps frames of 1/60 s for `seconds`.
  void run(double seconds) { engine_.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::Engine engine_;
};

}  // namespace audio_test
