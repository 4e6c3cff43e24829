/*
 * Joins an engine's screen, input and pictures to a drawing back end. Construction finds or adds
 * those systems, then fills the picture library with shapes, painted pictures and the emoji atlas.
 * A frame then goes from the engine through the frame renderer, and through a change filter when
 * one is set, to the renderer, which also serves presenting and capture. The frame renderer holds
 * references to the objects below it, so these are torn down from the top and made again on
 * demand.
 */
#include "engine/platform/frontend.h"
#include "engine/threads.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/paths.h"
#include "engine/platform/emoji_atlas.h"
#include "engine/platform/picture_cache.h"
#include "engine/platform/picture_painter.h"
#include "engine/platform/png.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/ttf_text.h"
#include "engine/render/shapes.h"

namespace engine::platform {

Frontend::Frontend(Engine& engine, const FrontendConfig& config) : engine_(engine) {
  screen_ = engine.getSystem<Screen>();
  if (!screen_) screen_ = &engine.addSystem(std::make_unique<Screen>(config.width, config.height));
  input_ = engine.getSystem<Input>();
  if (!input_) input_ = &engine.addSystem(std::make_unique<Input>());
  pictures_ = engine.getSystem<Pictures>();
  if (!pictures_) pictures_ = &engine.addSystem(std::make_unique<Pictures>());
  text_ = std::make_unique<TtfText>();
  writer_ = std::make_shared<PictureWriter>();
  if (!pictures_->contains("shape.round")) addShapePictures(*pictures_);
  // The first painted picture stands for the whole set: if the library already has it, both the
  // painted pictures and the atlas are skipped. With an empty list this is false, so the atlas is
  // added whenever `config.pictures` is set.
  const bool painted =
      !config.paintedPictures.empty() && pictures_->contains(config.paintedPictures.front().name);
  if (config.pictures && !painted) {
    std::string path = assetPath("data/pictures.json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the picture table \"" + path + "\"");
    std::stringstream table;
    table << in.rdbuf();
    addPaintedPictures(config);
    addAtlas(*pictures_,
             loadOrBuildAtlas(table.str(), *text_, config.cacheDir, path, writer_.get()));
  }
}

Frontend::~Frontend() {
  frame_.reset();
  filter_.reset();
  renderer_.reset();
}

Frontend::Painting::Painting() : painter(std::make_shared<PicturePainter>()) {}

// Lazy pictures in the library share the painter and can keep it alive, so it is finished here
// explicitly rather than left to its own destructor.
Frontend::Painting::~Painting() { painter->finish(); }

void Frontend::addPaintedPictures(const FrontendConfig& config) {
  std::vector<const PaintedPicture*> order;
  for (const auto& entry : config.paintedPictures) order.push_back(&entry);
  // The first screen's own first.
  std::stable_partition(order.begin(), order.end(),
                        [&](const PaintedPicture* p) { return p->name == config.firstPicture; });
  const std::string& cacheDir = config.cacheDir;
  const int width = config.width;
  const int height = config.height;
  // Painted at the screen's size, so that drawing one is a plain copy, not a scaled one. A
  // cached picture is read when a screen first shows it; those not cached are painted behind
  // the first frame, the first screen's first.
  for (const PaintedPicture* entry : order) {
    const std::string name = entry->name;
    // Name "title", version "2" at 1280 by 720 gives "title/2/1280x720", so a new size or version
    // changes the key.
    std::uint64_t key = cacheKey(name + "/" + entry->version + "/" + std::to_string(width) + "x" +
                                 std::to_string(height));
    auto painter = entry->paint;
    // Only the name is checked here, not the key, so the loader below still carries `paint` as its
    // fallback. With no cache folder, painting also waits for first use.
    if (cacheDir.empty() || hasCachedPicture(cacheDir, name)) {
      // `cacheDir` is a reference into `config`, but `[=]` copies the string, so the loader stays
      // valid after `config` has gone.
      pictures_->addLazyPicture(name, width, height, [=, writer = writer_] {
        auto paint = [&] { return painter(width, height, availableCores(), nullptr); };
        return cachedBitmap(cacheDir, name, key, paint, width, height, writer.get());
      });
      continue;
    }
    // Looked for in the cache again when its turn comes: the page fetches some pictures behind
    // the title, and one that has arrived by then is read rather than painted.
    painting_.painter->add(name, [=, writer = writer_](int threads, const std::atomic<bool>& stop) {
      auto paint = [&] { return painter(width, height, threads, &stop); };
      return cachedBitmap(cacheDir, name, key, paint, width, height, writer.get());
    });
    pictures_->addLazyPicture(name, width, height,
                              [shared = painting_.painter, name] { return shared->take(name); });
  }
  painting_.painter->start();
}

void Frontend::useRenderer(std::unique_ptr<Renderer> renderer, bool onlyChanges) {
  // The frame renderer is bound to the old filter or renderer, so it must go first;
  // frameRenderer() makes another on the next draw.
  frame_.reset();
  filter_.reset();
  renderer_ = std::move(renderer);
  if (renderer_ && onlyChanges) filter_ = std::make_unique<FrameFilter>(*renderer_);
}

Renderer& Frontend::renderer() {
  if (!renderer_) renderer_ = SdlRenderer::offscreen(screen_->width(), screen_->height());
  return *renderer_;
}

TextRasterizer& Frontend::text() { return *text_; }

FrameRenderer& Frontend::frameRenderer() {
  if (!frame_) {
    frame_ = std::make_unique<FrameRenderer>(filter_ ? *filter_ : renderer(), *text_);
  }
  return *frame_;
}

void Frontend::render() { renderIfChanged(true); }

bool Frontend::renderIfChanged(bool force) {
  frameRenderer().render(engine_);
  // Without a filter the frame has already reached the renderer, so the answer is true whatever
  // `force` says.
  return !filter_ || filter_->finish(force);
}

void Frontend::present() { renderer().present(); }

Bitmap Frontend::capture() { return renderer().readPixels(); }

void Frontend::saveScreenshot(const std::string& path) { savePng(capture(), path); }

}  // namespace engine::platform
