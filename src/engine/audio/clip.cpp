#include "engine/audio/clip.h"

#include <algorithm>
#include <list>
#include <mutex>

namespace engine::audio {

struct Clip::Source {
  std::string name;
  std::size_t frames = 0;
  Renderer render;
  std::shared_ptr<const PcmData> data;  // under the gate
  // Held while the samples are made, so a clip made behind the game (the next scene's sounds)
  // is made once, and a player asking for it meanwhile waits for that one.
  std::mutex rendering;
};

namespace {

// Guards every clip's samples and the list of rendered clips. Never held while rendering.
std::mutex& gate() {
  static std::mutex mutex;
  return mutex;
}

// Deferred clips that hold samples, most recently rendered last. Lets long tracks that no
// longer play give their memory back; a clip is re-rendered when it is played again.
std::list<std::weak_ptr<Clip::Source>>& renderedList() {
  static std::list<std::weak_ptr<Clip::Source>> list;
  return list;
}

std::size_t bytesOf(const PcmData& d) { return d.samples.size() * sizeof(std::int16_t); }

std::size_t renderedBytesUnderGate() {
  std::size_t total = 0;
  auto& list = renderedList();
  for (auto it = list.begin(); it != list.end();) {
    if (auto source = it->lock(); source && source->data) {
      total += bytesOf(*source->data);
      ++it;
    } else {
      it = list.erase(it);
    }
  }
  return total;
}

void trimCache(const Clip::Source* keep) {
  auto& list = renderedList();
  std::size_t total = renderedBytesUnderGate();
  for (auto it = list.begin(); it != list.end() && total > kRenderCacheBytes;) {
    auto source = it->lock();
    // use_count 1: only the clip holds the samples, no voice is playing them.
    if (source && source.get() != keep && source->data && source->data.use_count() == 1) {
      total -= bytesOf(*source->data);
      source->data.reset();
      it = list.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

std::size_t renderedBytes() {
  std::lock_guard lock(gate());
  return renderedBytesUnderGate();
}

Clip Clip::fromPcm(std::string name, PcmData pcm) {
  Clip clip;
  clip.source_ = std::make_shared<Source>();
  clip.source_->name = std::move(name);
  clip.source_->frames = pcm.frames();
  clip.source_->data = std::make_shared<const PcmData>(std::move(pcm));
  return clip;
}

Clip Clip::deferred(std::string name, std::size_t frames, Renderer render) {
  Clip clip;
  clip.source_ = std::make_shared<Source>();
  clip.source_->name = std::move(name);
  clip.source_->frames = frames;
  clip.source_->render = std::move(render);
  return clip;
}

const std::string& Clip::name() const {
  static const std::string kNone;
  return source_ ? source_->name : kNone;
}

std::shared_ptr<const PcmData> Clip::pcm() const {
  if (!source_) return nullptr;
  {
    std::lock_guard lock(gate());
    if (source_->data || !source_->render) return source_->data;
  }
  std::lock_guard rendering(source_->rendering);
  {
    std::lock_guard lock(gate());
    if (source_->data) return source_->data;  // made meanwhile on another thread
  }
  PcmData made = source_->render();
  // The promised length is what players without samples go by; the two must agree.
  made.samples.resize(source_->frames * kChannels, 0);
  std::lock_guard lock(gate());
  source_->data = std::make_shared<const PcmData>(std::move(made));
  renderedList().push_back(source_);
  trimCache(source_.get());
  return source_->data;
}

bool Clip::rendered() const {
  if (!source_) return false;
  std::lock_guard lock(gate());
  return source_->data != nullptr;
}

std::size_t Clip::frames() const { return source_ ? source_->frames : 0; }

}  // namespace engine::audio
