// The game's clip library: every track and sound effect by name, rendered on first use.
//
// To add a sound effect, write its score in effects.cpp and list it in effects::all(); a track
// goes in one of the tracks_*.cpp files and the table in clip_library.cpp. Callers play a
// clip by its name (SEManager::playOneShot, BGMManager::playOneShot).
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/synth/synth.h"
#include "engine/engine.h"

namespace sound {

enum class ClipKind {
  Track,    ///< background music that loops
  Fanfare,  ///< music played once
  Effect    ///< a short sound effect
};

struct ClipInfo {
  std::string name;
  ClipKind kind;
  std::string what;  ///< a few words on where it plays (the gallery shows them)
};

/// Installed on an engine (see `of`), so that a clip renders once however many scenes of that
/// game use it.
class ClipLibrary : public engine::System {
 public:
  /// Rendered clips are kept in `cacheFolder` ("" renders every start anew); with a `decode`,
  /// compressed renders made at build time in that folder are read instead of rendering.
  explicit ClipLibrary(std::string cacheFolder = "", engine::audio::FileDecoder decode = {});
  /// Stops making clips behind the game (the one under way is finished) and waits for it.
  ~ClipLibrary() override;
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;
  /// The library of `engine`, installed on first use (without a cache unless the program
  /// installed one with its folder).
  static ClipLibrary& of(engine::Engine& engine);

  /// The clip called `name`; an empty clip (and one log line) for an unknown name.
  engine::audio::Clip get(std::string_view name) const;
  bool has(std::string_view name) const;
  /// Every clip, tracks first, in a stable order.
  const std::vector<ClipInfo>& all() const { return infos_; }
  /// The score behind a clip (tests and benchmarks); throws std::out_of_range when unknown.
  engine::audio::synth::Score score(std::string_view name) const;
  /// Makes the samples of these clips on a helper thread at a lower priority, in this order,
  /// so the scene that plays them next does not wait for them (where there are no threads,
  /// nothing: each is made when first played). Once per library; later calls do nothing.
  void prepareBehind(const std::vector<std::string>& names);
  /// The sounds a battle plays from its first second: every sound effect, then the first
  /// stages' music.
  std::vector<std::string> battleClips() const;

 private:
  std::string cacheFolder_;
  engine::audio::FileDecoder decode_;
  std::vector<ClipInfo> infos_;
  std::vector<engine::audio::synth::Score (*)()> builders_;
  std::vector<engine::audio::Clip> clips_;
  std::atomic<bool> stop_{false};
  std::thread helper_;
};

}  // namespace sound
