#include "presentation/bgm_manager.h"

#include "core/delay_method.h"
#include "core/global_parameter.h"
#include "core/my_random.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"

BGMManager::BGMManager() {
  const auto& lib = sound::ClipLibrary::shared();
  titleBgm = lib.get("titleBgm");
  stage1Bgm = lib.get("stage1Bgm");
  stage1BgmPart2 = lib.get("stage1BgmPart2");
  stage2Bgm = lib.get("stage2Bgm");
  stage2BgmPart2 = lib.get("stage2BgmPart2");
  stage3Bgm = lib.get("stage3Bgm");
  boss1Bgm = lib.get("boss1Bgm");
  boss2Bgm = lib.get("boss2Bgm");
  boss3Bgm = lib.get("boss3Bgm");
  bossSheepBgm = lib.get("bossSheepBgm");
  bossOriginBgm = lib.get("bossOriginBgm");
  shopBgm = lib.get("shopBgm");
  gameOverBgm = lib.get("gameOverBgm");
  endingBgm = lib.get("endingBgm");
  fanfale1 = lib.get("fanfale1");
  fanfale2 = lib.get("fanfale2");
}

BGMManager::~BGMManager() {
  if (current_ == this) {
    current_ = nullptr;
    Instance = {};
  }
}

engine::audio::AudioSource& BGMManager::player() {
  if (!audioSource) {
    sound::audioOf(engine());
    audioSource = gameObject().getBehaviour<engine::audio::AudioSource>();
    if (!audioSource) {
      audioSource =
          &gameObject().addBehaviour<engine::audio::AudioSource>(engine::audio::Group::Music);
      // Tracks repeat until the scene changes; fanfares are one-shots and never loop.
      audioSource->setLoop(true);
    }
  }
  return *audioSource;
}

void BGMManager::start() {
  player();
  if (BGMManager* earlier = Instance.get(); earlier && earlier != this) {
    if (!isChangeBgm) {
      // The earlier music plays on unbroken.
      gameObject().destroy();
      return;
    }
    isChangeBgm = false;
    earlier->gameObject().destroy();
  }
  Instance = this;
  current_ = this;
  gameObject().setKeepAlive(true);
  player().setVolume(1);
  player().setClip(chooseBgm(engine().activeScene(), GlobalParameter::getStageNum()));
  player().play();
}

const BGMManager::Clip& BGMManager::chooseBgm(const std::string& scene, int stage) const {
  if (scene == TagManager::BATTLE_SCENE) {
    if (stage <= 9) return MyRandom::getTrueOrFalse() ? stage1Bgm : stage1BgmPart2;
    if (stage == 10) return boss1Bgm;
    if (stage <= 19) return MyRandom::getTrueOrFalse() ? stage2Bgm : stage2BgmPart2;
    if (stage == 20) return boss2Bgm;
    if (stage <= 29) return stage3Bgm;
    if (stage == 30) return boss3Bgm;
    if (stage <= 32) return bossSheepBgm;
    return bossOriginBgm;
  }
  if (scene == TagManager::SHOP_SCENE) return shopBgm;
  if (scene == TagManager::END_SCENE) return endingBgm;
  return titleBgm;
}

float BGMManager::volume() const { return audioSource ? audioSource->volume() : 1.f; }

void BGMManager::fadeOutBgm() {
  isChangeBgm = true;
  // A second fade-out restarts the routine from the current volume instead of running two.
  fade_.cancel();
  volumeDownStep(player().volume() / 10);
}

void BGMManager::volumeDownStep(float step) {
  auto& p = player();
  if (p.volume() <= 0 || step <= 0) return;
  p.setVolume(p.volume() - step);
  fade_ = DelayMethod::delay(*this, 0.1f, [this, step] { volumeDownStep(step); });
}

void BGMManager::stopBGM() { player().stop(); }

void BGMManager::startBGM() { player().play(); }

void BGMManager::setGameOverBGM() {
  player().setClip(gameOverBgm);
  player().play();
}

void BGMManager::playFanfare(const Clip& clip) {
  player().setClip(clip);
  player().playOneShot(clip);
}

void BGMManager::setFanfale1BGM() { playFanfare(fanfale1); }

void BGMManager::setFanfale2BGM() { playFanfare(fanfale2); }

void BGMManager::playOneShot(const std::string& clipName) {
  playOneShot(sound::ClipLibrary::shared().get(clipName));
}

void BGMManager::playOneShot(const Clip& clip) {
  oneShotsPlayed_.push_back(clip.name());
  player().playOneShot(clip);
}
