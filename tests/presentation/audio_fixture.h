// An engine whose four scenes hold only the music object and the effect player, on a silent
// output, with a fresh profile and run state.
#pragma once

#include <string>

#include "core/save_data.h"
#include "core/scene_names.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "presentation/audio/game_audio.h"
#include "presentation/bgm_manager.h"
#include "presentation/scene_players.h"
#include "presentation/se_manager.h"
#include "support/game_fixture.h"

namespace audio_test {

class AudioFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    context().profile().init();
    sound::installAudio(engine_, false);
    registerMusicScenes(engine_);
  }
  /// The four scenes (and the Gallery) of `engine`, each holding the two sound objects.
  void registerMusicScenes(engine::Engine& engine) {
    for (const std::string& name :
         {scene_names::kTitleScene, scene_names::kBattleScene, scene_names::kShopScene,
          scene_names::kEndScene, std::string("Gallery")}) {
      engine.registerScene(name, [this](engine::Engine& e) {
        auto& bgm = e.createObject("BgmManager");
        bgm.addBehaviour<BgmManager>(context().run);
        auto& se = e.createObject("SeManager");
        ScenePlayers::of(e).effects = &se.addBehaviour<SeManager>();
      });
    }
  }

  /// Loads `scene` at stage `stage` and runs its first frame (the music object starts).
  void load(const std::string& scene, int stage = 1) {
    setStage(stage);
    engine_.loadScene(scene);
    engine_.stepFrames(2);
  }
  void setStage(int stage) {
    if (stage == 0) {
      // The ruby shop's stage 0.
      context().run.startNew(SaveData::Mode::NormalNoPower, context().profile());
      return;
    }
    context().run.setStage(stage);
  }
  /// The music of this fixture's engine.
  MusicHandover& handover() { return BgmManager::handover(engine_); }
  BgmManager* music() const {
    auto* o = engine_.find("BgmManager");
    return o ? o->getBehaviour<BgmManager>() : nullptr;
  }
  SeManager* effects() const {
    auto* o = engine_.find("SeManager");
    return o ? o->getBehaviour<SeManager>() : nullptr;
  }
  /// Steps frames of 1/60 s for `seconds`.
  void run(double seconds) { engine_.stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::Engine engine_;
};

}  // namespace audio_test
