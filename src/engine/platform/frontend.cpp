#include "engine/platform/frontend.h"
#include "engine/threads.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/paths.h"
#include "engine/platform/backdrop_painter.h"
#include "engine/platform/emoji_atlas.h"
#include "engine/platform/picture_cache.h"
#include "engine/platform/png.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/ttf_text.h"
#include "engine/render/backgrounds.h"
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
  if (config.pictures && !pictures_->contains("bg.field1")) {
    std::string path = assetPath("data/pictures.json");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the picture table \"" + path + "\"");
    std::stringstream table;
    table << in.rdbuf();
    addBackdrops(config);
    addAtlas(*pictures_,
             loadOrBuildAtlas(table.str(), *text_, config.cacheDir, path, writer_.get()));
  }
}

Frontend::~Frontend() {
  frame_.reset();
  filter_.reset();
  renderer_.reset();
}

Frontend::Painting::Painting() : painter(std::make_shared<BackdropPainter>()) {}

Frontend::Painting::~Painting() { painter->finish(); }

void Frontend::addBackdrops(const FrontendConfig& config) {
  std::pair<const char*, Backdrop> backdrops[] = {{"bg.field1", Backdrop::Meadow},
                                                  {"bg.field2", Backdrop::Autumn},
                                                  {"bg.field3", Backdrop::Twilight},
                                                  {"bg.universe", Backdrop::Universe}};
  // The first screen's own first.
  std::stable_partition(std::begin(backdrops), std::end(backdrops),
                        [&](const auto& b) { return config.firstBackdrop == b.first; });
  const std::string& cacheDir = config.cacheDir;
  const int width = config.width, height = config.height;
  // Painted at the screen's size, so that drawing one is a plain copy, not a scaled one. A
  // cached backdrop is read when a screen first shows it; those not cached are painted behind
  // the first frame, the first screen's first.
  for (const auto& entry : backdrops) {
    const char* name = entry.first;  // a plain name: lambdas cannot take a structured binding
    const Backdrop backdrop = entry.second;
    // Raise the version when the painting changes.
    std::uint64_t key =
        cacheKey(std::string(name) + "/3/" + std::to_string(width) + "x" + std::to_string(height));
    auto paint = [=] { return paintBackdrop(backdrop, width, height, availableCores()); };
    if (cacheDir.empty() || hasCachedPicture(cacheDir, name)) {
      pictures_->addLazyPicture(name, width, height, [=, writer = writer_] {
        return cachedBitmap(cacheDir, name, key, paint, width, height, writer.get());
      });
      continue;
    }
    painting_.painter->add(name, [=, writer = writer_](int threads, const std::atomic<bool>& stop) {
      Bitmap painted = paintBackdrop(backdrop, width, height, threads, &stop);
      if (painted.empty()) return painted;
      return cachedBitmap(
          cacheDir, name, key, [&] { return std::move(painted); }, width, height, writer.get());
    });
    pictures_->addLazyPicture(
        name, width, height,
        [painter = painting_.painter, name = std::string(name)] { return painter->take(name); });
  }
  painting_.painter->start();
}

void Frontend::useRenderer(std::unique_ptr<Renderer> renderer, bool onlyChanges) {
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
  return !filter_ || filter_->finish(force);
}

void Frontend::present() { renderer().present(); }

Bitmap Frontend::capture() { return renderer().readPixels(); }

void Frontend::saveScreenshot(const std::string& path) { savePng(capture(), path); }

}  // namespace engine::platform
