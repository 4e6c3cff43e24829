/*
 * Decides which music object plays when a scene starts, and drives its audio source. The first
 * object claims the engine's MusicHandover on attach; a later one, in start, either destroys
 * itself or, after a fade-out, destroys the holder and claims the music. Only the object that wins
 * is kept alive across scene loads and picks a track. The other methods act on the source through
 * player(), which fills the clips and finds or creates the source on first use.
 */
#include "presentation/bgm_manager.h"

#include <memory>
#include <utility>

#include "core/run_state.h"
#include "core/scene_names.h"
#include "engine/delay_method.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "presentation/audio/clip_library.h"
#include "presentation/audio/game_audio.h"
#include "rules/music.h"

MusicHandover& BgmManager::handover(engine::Engine& engine) {
  if (auto* music = engine.getSystem<MusicHandover>()) return *music;
  return engine.addSystem(std::make_unique<MusicHandover>());
}

void BgmManager::takeClips() {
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
      {&fanfare1, "fanfare1"},
      {&fanfare2, "fanfare2"},
  };
  // Only empty fields are filled, so a clip set beforehand wins over the library's.
  for (const auto& [field, name] : fields)
    if (!*field) *field = lib.get(name);
}

engine::audio::AudioSource& BgmManager::player() {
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

void BgmManager::onAttach() {
  MusicHandover& music = handover(engine());
  // Claims the music only when nobody holds it; otherwise start() needs the earlier holder to
  // decide who goes on.
  if (!music.playing) music.playing = this;
}

void BgmManager::start() {
  player();
  MusicHandover& music = handover(engine());
  if (BgmManager* earlier = music.playing.get(); earlier && earlier != this) {
    if (!music.fadedOut) {
      // The earlier music plays on unbroken.
      gameObject().destroy();
      return;
    }
    // Cleared on takeover, so the next scene's object steps aside again unless another fade-out
    // comes first.
    music.fadedOut = false;
    earlier->gameObject().destroy();
  }
  music.playing = this;
  gameObject().setKeepAlive(true);
  player().setVolume(1);
  player().setClip(chooseBgm(engine().activeScene(), run_.stage()));
  player().play();
}

namespace {
// Which of two tunes plays is looks alone: drawn from the looks stream, so whether the music
// carried on from the last scene cannot change the battle's own draws (a rematch replays them).
bool secondTune(engine::Engine& engine) { return engine.random().looksRangeFloat(0, 1) < 0.5f; }
}  // namespace

// Returns a reference to a member, valid as long as this object. In areas 1 and 2 each call draws
// anew, so two calls for one stage can differ. Any scene not named here gets the title track.
const BgmManager::Clip& BgmManager::chooseBgm(const std::string& scene, int stage) const {
  if (scene == scene_names::kBattleScene) {
    switch (rules::battleMusic(stage)) {
      case rules::BattleMusic::Area1:
        return secondTune(engine()) ? stage1BgmPart2 : stage1Bgm;
      case rules::BattleMusic::Boss1:
        return boss1Bgm;
      case rules::BattleMusic::Area2:
        return secondTune(engine()) ? stage2BgmPart2 : stage2Bgm;
      case rules::BattleMusic::Boss2:
        return boss2Bgm;
      case rules::BattleMusic::Area3:
        return stage3Bgm;
      case rules::BattleMusic::Boss3:
        return boss3Bgm;
      case rules::BattleMusic::Sheep:
        return bossSheepBgm;
      case rules::BattleMusic::Origin:
        return bossOriginBgm;
    }
  }
  if (scene == scene_names::kShopScene) return shopBgm;
  if (scene == scene_names::kEndScene) return endingBgm;
  return titleBgm;
}

// Does not go through player(), so asking for the volume never creates a source; until there is
// one, the answer is 1.
float BgmManager::volume() const { return audioSource ? audioSource->volume() : 1.f; }

void BgmManager::fadeOutBgm() {
  // Set before the fade has run, so the next scene's object takes over even if the scene changes
  // midway.
  handover(engine()).fadedOut = true;
  // A second fade-out restarts the routine from the current volume instead of running two.
  fade_.cancel();
  // The step stays a tenth of the starting volume: from 0.8 it drops 0.08 at once and again every
  // 0.1 s, reaching about 0 after ten steps. At volume 0 the step is 0 and nothing is scheduled.
  volumeDownStep(player().volume() / 10);
}

void BgmManager::volumeDownStep(float step) {
  auto& p = player();
  if (p.volume() <= 0 || step <= 0) return;
  p.setVolume(p.volume() - step);
  // Each step schedules the next and stores its handle, so cancelling fade_ stops the whole chain.
  fade_ = DelayMethod::delay(*this, 0.1f, [this, step] { volumeDownStep(step); });
}

void BgmManager::stopBgm() { player().stop(); }

void BgmManager::startBgm() { player().play(); }

void BgmManager::setGameOverBgm() {
  player().setClip(gameOverBgm);
  player().play();
}

void BgmManager::playFanfare(const Clip& clip) {
  // The fanfare also becomes the current clip, so a later startBgm plays it and not the scene's
  // track.
  player().setClip(clip);
  player().playOneShot(clip);
}

void BgmManager::setFanfare1Bgm() { playFanfare(fanfare1); }

void BgmManager::setFanfare2Bgm() { playFanfare(fanfare2); }

void BgmManager::playOneShot(const std::string& clipName) {
  playOneShot(sound::ClipLibrary::of(engine()).get(clipName));
}

void BgmManager::playOneShot(const Clip& clip) {
  // Both overloads end here, so every clip played by either is listed; fanfares go straight to the
  // source and are not.
  oneShotsPlayed_.push_back(clip.name());
  player().playOneShot(clip);
}
