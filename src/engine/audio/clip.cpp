#include "engine/audio/clip.h"

#include <algorithm>
#include <list>

namespace engine::audio {

struct Clip::Source {
  std::string name;
  std::size_t frames = 0;
  Renderer render;
  std::shared_ptr<const PcmData> data;
};

namespace {

// Deferred clips that hold samples, most recently rendered last. Lets long tracks that no
// longer play give their memory back; a clip is re-rendered when it is played again.
std::list<std::weak_ptr<Clip::Source>>& renderedList() {
  static std::list<std::weak_ptr<Clip::Source>> list;
  return list;
}

std::size_t bytesOf(const PcmData& d) { return d.samples.size() * sizeof(std::int16_t); }

void trimCache(const Clip::Source* keep) {
  auto& list = renderedList();
  std::size_t total = renderedBytes();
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
  if (!source_->data && source_->render) {
    PcmData made = source_->render();
    // The promised length is what players without samples go by; the two must agree.
    made.samples.resize(source_->frames * kChannels, 0);
    source_->data = std::make_shared<const PcmData>(std::move(made));
    renderedList().push_back(source_);
    trimCache(source_.get());
  }
  return source_->data;
}

bool Clip::rendered() const { return source_ && source_->data; }

std::size_t Clip::frames() const { return source_ ? source_->frames : 0; }

}  // namespace engine::audio
