// The background music object: one per scene; the first one survives scene loads and plays
// on unless a scene change faded the music out, in which case the next scene's object takes
// over with that scene's track.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/delay.h"
#include "engine/engine.h"
#include "engine/object.h"

class BgmManager;
class RunState;

/// Kept by each engine: the music object that plays across scene loads, and whether a
/// fade-out has handed the music over to the next scene's object.
struct MusicHandover : engine::System {
  engine::Ref<BgmManager> playing;
  bool fadedOut = false;
};

class BgmManager : public engine::Behaviour {
 public:
  using Clip = engine::audio::Clip;

  /// The music of `engine`, installed on first use.
  static MusicHandover& handover(engine::Engine& engine);

  /// The music player of this object (taken at start; owned by the object).
  engine::audio::AudioSource* audioSource = nullptr;

  // The tracks, filled from the engine's clip library at start where a scene left them empty.
  Clip titleBgm, stage1Bgm, stage1BgmPart2, stage2Bgm, stage2BgmPart2, stage3Bgm;
  Clip boss1Bgm, boss2Bgm, boss3Bgm, bossSheepBgm, bossOriginBgm;
  Clip shopBgm, gameOverBgm, endingBgm, fanfare1, fanfare2;

  /// `run` gives the stage whose track a battle plays; it must outlive the object.
  explicit BgmManager(const RunState& run) : run_(run) {}

  /// The first music object of a game plays from the moment it is made.
  void onAttach() override;
  /// Takes over from the earlier music object or steps aside; then plays the scene's track.
  void start() override;
  /// Lowers the volume to 0 in steps of a tenth every 0.1 s of game time; the next scene's
  /// music object then takes over.
  void fadeOutBgm();
  /// Stops the music player (and whatever plays on it).
  void stopBgm();
  /// Plays the player's current clip from its start.
  void startBgm();
  /// Switches to the game-over track and plays it.
  void setGameOverBgm();
  /// The victory fanfare after a boss: the player's clip, played once.
  void setFanfare1Bgm();
  /// The victory fanfare of the last stage, played once.
  void setFanfare2Bgm();
  /// Plays a library clip once on the music player, over the running track (purchases).
  void playOneShot(const std::string& clipName);
  void playOneShot(const Clip& clip);

  /// The track for a scene (and, in battle, a stage); draws the coin for stages 1-9, 11-19.
  const Clip& chooseBgm(const std::string& sceneName, int stageNum) const;
  /// The music player's volume, 0 to 1.
  float volume() const;
  /// Clip names played as one-shots on this player, oldest first.
  const std::vector<std::string>& oneShotsPlayed() const { return oneShotsPlayed_; }

 private:
  engine::audio::AudioSource& player();
  void takeClips();
  void volumeDownStep(float step);
  void playFanfare(const Clip& clip);
  const RunState& run_;
  bool clipsTaken_ = false;
  engine::DelayHandle fade_;
  std::vector<std::string> oneShotsPlayed_;
};
