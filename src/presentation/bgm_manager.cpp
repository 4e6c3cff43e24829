#include "presentation/bgm_manager.h"

#include <memory>
#include <utility>

#include "core/delay_method.h"
#include "core/my_random.h"
#include "core/run_state.h"
#include "core/tag_manager.h"
#include "engine/engine.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"

MusicHandover& BGMManager::handover(engine::Engine& engine) {
  if (auto* music = engine.getSystem<MusicHandover>()) return *music;
  return engine.addSystem(std::make_unique<MusicHandover>());
}

void BGMManager::takeClips() {
  if (clipsTaken_) return;
  clipsTaken_ = true;
  const auto& lib = sound::ClipLibrary::of(engine());
  const std::pair<Clip*, const char*> fields[] = {
      {&titleBgm, "titleBgm"},
      {&stage1Bgm, "stage1Bgm"},
      {&stage1BgmPart2, "stage1BgmPart2"},
      {&stage2Bgm, "stage2Bgm"},
      {&stage2BgmPart2, "stage2BgmPart2"},
      {&stage3Bgm, "stage3Bgm"},
      {&boss1Bgm, "boss1Bgm"},
      {&boss2Bgm, "boss2Bgm"},
      {&boss3Bgm, "boss3Bgm"},
      {&bossSheepBgm, "bossSheepBgm"},
      {&bossOriginBgm, "bossOriginBgm"},
      {&shopBgm, "shopBgm"},
      {&gameOverBgm, "gameOverBgm"},
      {&endingBgm, "endingBgm"},
      {&fanfale1, "fanfale1"},
      {&fanfale2, "fanfale2"},
  };
  for (const auto& [field, name] : fields)
    if (!*field) *field = lib.get(name);
}

engine::audio::AudioSource& BGMManager::player() {
  takeClips();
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
  MusicHandover& music = handover(engine());
  if (BGMManager* earlier = music.playing.get(); earlier && earlier != this) {
    if (!music.fadedOut) {
      // The earlier music plays on unbroken.
      gameObject().destroy();
      return;
    }
    music.fadedOut = false;
    earlier->gameObject().destroy();
  }
  music.playing = this;
  gameObject().setKeepAlive(true);
  player().setVolume(1);
  player().setClip(chooseBgm(engine().activeScene(), run_.stage()));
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
  handover(engine()).fadedOut = true;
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
  playOneShot(sound::ClipLibrary::of(engine()).get(clipName));
}

void BGMManager::playOneShot(const Clip& clip) {
  oneShotsPlayed_.push_back(clip.name());
  player().playOneShot(clip);
}
