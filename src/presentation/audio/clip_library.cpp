/*
 * Builds a catalogue of named clips from the track table and the effects list, pairing each name
 * with the function that builds its score. The constructor computes only lengths; samples are made
 * when a clip's deferred function runs, either on first use or earlier on the helper thread that
 * prepareBehind starts. Lookups scan the names in order, so the first match wins. The destructor
 * stops and joins that thread before the members it reads go away.
 */
#include "presentation/audio/clip_library.h"

#include <memory>
#include <stdexcept>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/audio/synth/synth.h"
#include "engine/log.h"
#include "engine/threads.h"
#include "presentation/audio/effects.h"
#include "presentation/audio/render_cache.h"
#include "presentation/audio/scores.h"

namespace sound {

namespace {

struct TrackRow {
  const char* name;
  ClipKind kind;
  const char* what;
  engine::audio::synth::Score (*score)();
};

// The clip names are the music object's field names.
const TrackRow kTracks[] = {
    {"titleBgm", ClipKind::Track, "title", scores::title},
    {"stage1Bgm", ClipKind::Track, "stages 1-9", scores::stage1},
    {"stage1BgmPart2", ClipKind::Track, "stages 1-9, second tune", scores::stage1Part2},
    {"boss1Bgm", ClipKind::Track, "stage 10 boss", scores::boss1},
    {"stage2Bgm", ClipKind::Track, "stages 11-19", scores::stage2},
    {"stage2BgmPart2", ClipKind::Track, "stages 11-19, second tune", scores::stage2Part2},
    {"boss2Bgm", ClipKind::Track, "stage 20 boss", scores::boss2},
    {"stage3Bgm", ClipKind::Track, "stages 21-29", scores::stage3},
    {"boss3Bgm", ClipKind::Track, "stage 30 boss", scores::boss3},
    {"bossSheepBgm", ClipKind::Track, "the sheep", scores::bossSheep},
    {"bossOriginBgm", ClipKind::Track, "the origin", scores::bossOrigin},
    {"shopBgm", ClipKind::Track, "shop", scores::shop},
    {"gameOverBgm", ClipKind::Track, "game over", scores::gameOver},
    {"endingBgm", ClipKind::Track, "ending", scores::ending},
    {"fanfare1", ClipKind::Fanfare, "boss defeated", scores::fanfare1},
    {"fanfare2", ClipKind::Fanfare, "last stage won", scores::fanfare2},
};

}  // namespace

ClipLibrary& ClipLibrary::of(engine::Engine& engine) {
  // A library installed earlier, perhaps with a cache folder, is found here; one made below has
  // neither folder nor decoder.
  if (auto* library = engine.getSystem<ClipLibrary>()) return *library;
  return engine.addSystem(std::make_unique<ClipLibrary>());
}

ClipLibrary::ClipLibrary(std::string cacheFolder, engine::audio::FileDecoder decode)
    : cacheFolder_(std::move(cacheFolder)), decode_(std::move(decode)) {
  auto add = [this](std::string name, ClipKind kind, std::string what,
                    engine::audio::synth::Score (*build)()) {
    // The three vectors grow together, so one index means the same clip in each; get and score
    // rely on it. The name is copied here because the clip takes it by move below.
    infos_.push_back({name, kind, std::move(what)});
    builders_.push_back(build);
    // The length is known from the score alone, so silent players never render.
    const std::size_t frames = engine::audio::synth::renderedFrames(build());
    clips_.push_back(engine::audio::Clip::deferred(
        std::move(name), frames, [build, folder = cacheFolder_, decode = decode_] {
          // The score is built again here rather than kept from the length count. Folder and
          // decoder are captured by value, so this function does not depend on the library.
          return renderCached(build(), folder, decode);
        }));
  };
  for (const auto& row : kTracks) add(row.name, row.kind, row.what, row.score);
  for (const auto& e : effects::all())
    add(std::string(e.name), ClipKind::Effect, std::string(e.what), e.score);
}

ClipLibrary::~ClipLibrary() {
  // Set before the join, so the wait lasts for at most the clip under way and not the whole list.
  stop_ = true;
  if (helper_.joinable()) helper_.join();
}

void ClipLibrary::prepareBehind(const std::vector<std::string>& names) {
  // A finished thread stays joinable until it is joined, so this also turns away calls made after
  // the work is done.
  if (!engine::kThreadsAvailable || helper_.joinable()) return;
  std::vector<engine::audio::Clip> clips;
  for (const auto& name : names) {
    // Unknown names are dropped here without the warning get would log.
    if (has(name)) clips.push_back(get(name));
  }
  helper_ = std::thread([this, clips = std::move(clips)] {
#ifdef __linux__
    // Behind the frames the player sees.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    for (const auto& clip : clips) {
      if (stop_) return;
      clip.pcm();
    }
  });
}

std::vector<std::string> ClipLibrary::battleClips() const {
  std::vector<std::string> names;
  for (const auto& info : infos_) {
    if (info.kind == ClipKind::Effect) names.push_back(info.name);
  }
  // Must match a name in kTracks, or prepareBehind would skip it silently.
  names.emplace_back("stage1Bgm");
  return names;
}

bool ClipLibrary::has(std::string_view name) const {
  for (const auto& info : infos_)
    if (info.name == name) return true;
  return false;
}

engine::audio::Clip ClipLibrary::get(std::string_view name) const {
  for (std::size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i].name == name) return clips_[i];
  engine::logWarning("audio: no clip is called \"" + std::string(name) + "\"");
  return {};
}

engine::audio::synth::Score ClipLibrary::score(std::string_view name) const {
  for (std::size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i].name == name) return builders_[i]();
  throw std::out_of_range("no clip is called \"" + std::string(name) + "\"");
}

}  // namespace sound
