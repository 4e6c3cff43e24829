// Start-up and drawing costs of the front end: cold start to the first frame, the picture
// atlas, and a busy frame in the software back end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform/blend_rows.h"
#include "engine/platform/emoji_atlas.h"
#include "engine/platform/frontend.h"
#include "engine/platform/ttf_text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"
#include "presentation/backdrops.h"

namespace fs = std::filesystem;

namespace {

std::string freshDir(const std::string& tag) {
  fs::path p = fs::temp_directory_path() / ("velmora-bench-" + tag);
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

std::string pictureTable() {
  std::ifstream in(engine::assetPath("data/pictures.json"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program from nothing to its first drawn frame, headless, with the data folder's caches
// (pictures, sounds) already filled by an earlier start.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
  engine::setLogToStderr(false);
  std::string dir = freshDir("start");
  app::Options options;
  options.headless = true;
  options.frames = 1;
  options.dataDir = dir;
  { app::Game warm(options); }
  for (auto _ : state) {
    app::Game game(options);
    game.engine().stepFrames(1);
    game.frontend().render();
    game.frontend().present();
    benchmark::DoNotOptimize(game.frontend().renderer().drawCalls);
  }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with an empty data folder: every cache is built on the way.
void BM_FirstEverStartToFirstFrame(benchmark::State& state) {
  engine::setLogToStderr(false);
  app::Options options;
  options.headless = true;
  options.frames = 1;
  for (auto _ : state) {
    state.PauseTiming();
    options.dataDir = freshDir("first");
    state.ResumeTiming();
    auto game = std::make_unique<app::Game>(options);
    game->engine().stepFrames(1);
    game->frontend().render();
    benchmark::DoNotOptimize(game->frontend().renderer().drawCalls);
    // The caches are stored off the main thread; waiting for them at exit is not the frame.
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstEverStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One backdrop painted at the size a 1280 x 1920 screen shows it (Arg: 0 meadow … 3 universe).
void BM_PaintBackdrop(benchmark::State& state) {
  const auto kind = static_cast<backdrops::Backdrop>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  for (auto _ : state) {
    engine::Bitmap b = backdrops::paintBackdrop(kind, 1280, 1920, threads);
    benchmark::DoNotOptimize(b.pixels.data());
  }
}
// Second argument: threads (1, or the 4 the front end uses).
BENCHMARK(BM_PaintBackdrop)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_AtlasBuild(benchmark::State& state) {
  engine::platform::TtfText text;
  std::string table = pictureTable();
  for (auto _ : state) {
    auto atlas = engine::platform::buildAtlas(table, text);
    benchmark::DoNotOptimize(atlas.sheet.pixels.data());
  }
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AtlasFromCache(benchmark::State& state) {
  engine::platform::TtfText text;
  std::string table = pictureTable();
  std::string dir = freshDir("atlas");
  engine::platform::loadOrBuildAtlas(table, text, dir);
  for (auto _ : state) {
    auto atlas = engine::platform::loadOrBuildAtlas(table, text, dir);
    benchmark::DoNotOptimize(atlas.sheet.pixels.data());
  }
}
BENCHMARK(BM_AtlasFromCache)->Unit(benchmark::kMillisecond)->Iterations(10);

// 300 sprites in the world and 60 labels over them, drawn at the 1280 x 1920 reference size.
// Arg 0: the labels keep their text (the usual frame); 1: every label changes every frame.
void BM_Frame300Sprites60Labels(benchmark::State& state) {
  engine::setLogToStderr(false);
  engine::Engine e;
  engine::platform::FrontendConfig config;
  config.cacheDir = freshDir("frame");
  config.paintedPictures = backdrops::paintedPictures();
  engine::platform::Frontend frontend(e, config);
  e.createObject("Main Camera").addBehaviour<engine::Camera>();
  auto names = frontend.pictures().names();
  std::vector<std::string> cards;
  for (auto& n : names) {
    if (n.rfind("card.", 0) == 0) cards.push_back(n);
  }
  for (int i = 0; i < 300; ++i) {
    auto& s = e.createObject("Unit").addBehaviour<engine::Sprite>();
    s.picture = cards[static_cast<size_t>(i) % cards.size()];
    s.flipX = i % 2 == 0;
    s.sortingOrder = i % 7;
    s.gameObject().setPosition(
        {-6.f + static_cast<float>(i % 20) * 0.64f, -9.f + static_cast<float>(i / 20) * 1.2f, 0});
  }
  auto& canvas = engine::ui::createCanvas(e, "Canvas");
  std::vector<engine::ui::Text*> labels;
  for (int i = 0; i < 60; ++i) {
    auto& t = engine::ui::createText(
        canvas, "Label", "HP " + std::to_string(i * 7), 36, engine::ui::anchor::kBottomLeft,
        {40.f + static_cast<float>(i % 6) * 200, 60.f + static_cast<float>(i / 6) * 180}, {190, 60},
        engine::Color::white());
    t.outlineWidth = 3;
    labels.push_back(&t);
  }
  e.stepFrames(1);
  long frame = 0;
  for (auto _ : state) {
    if (state.range(0) == 1) {
      for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->text = std::to_string(frame * 60 + static_cast<long>(i));
    }
    frontend.render();
    ++frame;
  }
  state.counters["draw_calls"] = frontend.renderer().drawCalls;
}
BENCHMARK(BM_Frame300Sprites60Labels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The blend loops alone over the pixels BM_Frame300Sprites60Labels copies (300 pictures of
// 128 x 128, half of each clear, half part-clear or opaque) into a 1280 x 1920 frame: the anchor
// the frame's copies compare with. Arg 0: the SSE2 loop; 1: the loop blendRow picks (AVX2 where
// the processor has it).
void BM_BlendRows(benchmark::State& state) {
  constexpr int kSide = 128, kWidth = 1280, kHeight = 1920;
  std::vector<std::uint32_t> picture(size_t(kSide) * kSide), frame(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < picture.size(); ++i) {
    const auto x = static_cast<int>(i % kSide);
    const std::uint32_t alpha = x < kSide / 4 || x >= kSide * 3 / 4 ? 0u
                                : x % 8 == 0                        ? 0x80u
                                                                    : 0xffu;
    picture[i] = (alpha << 24) | static_cast<std::uint32_t>(i * 2654435761u & 0xffffffu);
  }
  const bool wide = state.range(0) == 1;
  for (auto _ : state) {
    for (int i = 0; i < 300; ++i) {
      const int x0 = (i % 20) * 64, y0 = (i / 20) * 120;
      for (int y = 0; y < kSide && y0 + y < kHeight; ++y) {
        std::uint32_t* to = frame.data() + size_t(y0 + y) * kWidth + x0;
        const std::uint32_t* from = picture.data() + size_t(y) * kSide;
        const int n = std::min(kSide, kWidth - x0);
        if (wide) {
          engine::platform::blendRow(to, from, n);
        } else {
          engine::platform::blendRowNarrow(to, from, n);
        }
      }
    }
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["avx2"] = engine::platform::blendsEightAtOnce() ? 1 : 0;
}
BENCHMARK(BM_BlendRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
