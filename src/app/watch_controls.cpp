/*
 * Turns the input of a watched replay's window into a speed choice or a skip, and draws the bar
 * that shows both. Keys, clicks, touches and controller buttons enter through handle() and end in
 * setSpeed() or startSkip(). The window loop reads the speed and the skip state from here to
 * decide how many frames to step, and reports progress back through follow(), which alone begins
 * and ends a skip. Hit testing and drawing both lay the bar out with bar() and buttons(), so a tap
 * lands on what is seen.
 */
#include "app/watch_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace app {

namespace {

constexpr int kSpeedCount = static_cast<int>(std::size(WatchControls::kSpeeds));

// The right and bottom edges lie outside, so rectangles that share an edge never both claim a
// point.
bool inside(const engine::Rect& r, float x, float y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

WatchControls::~WatchControls() {
  // The renderer is unknown until the first draw(), and before that no label has been made. It
  // must still be alive here, since the cached textures are destroyed through it.
  if (!renderer_) return;
  for (auto& [key, label] : labels_) {
    if (label.texture) renderer_->destroyTexture(label.texture);
  }
}

bool WatchControls::handle(const SDL_Event& event, int windowW, int windowH, int drawW, int drawH) {
  // Mouse positions come in window points but the bar is laid out in pixels: with a 1280-point
  // window drawn 2560 pixels wide, a click at x = 100 becomes 200. A window size of zero falls
  // back to a scale of 1.
  const float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1;
  const float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1;
  switch (event.type) {
    case SDL_KEYDOWN:
      // F11 still switches full screen; the rest are the watch's.
      if (event.key.keysym.sym == SDLK_F11) return false;
      // Key repeats are swallowed without acting, or holding + would run straight up to the top
      // speed. The result of key() is ignored because keys without a meaning here must not reach
      // the replay either.
      if (!event.key.repeat) key(event.key.keysym.sym);
      return true;
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    case SDL_MOUSEBUTTONDOWN:
      // A touch also arrives as a finger; it is taken there.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        tap(static_cast<float>(event.button.x) * sx, static_cast<float>(event.button.y) * sy, drawW,
            drawH);
      }
      return true;
    case SDL_FINGERDOWN:
      // Finger positions are fractions of the window from 0 to 1, so they scale by the pixel size
      // directly.
      tap(event.tfinger.x * static_cast<float>(drawW), event.tfinger.y * static_cast<float>(drawH),
          drawW, drawH);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      // A controller steps the speed with its shoulders and skips with A.
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) key(SDLK_PLUS);
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) key(SDLK_MINUS);
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) key(SDLK_n);
      return true;
    default:
      return false;
  }
}

bool WatchControls::key(SDL_Keycode key) {
  switch (key) {
    case SDLK_1:
    case SDLK_KP_1:
      setSpeed(0);
      return true;
    case SDLK_2:
    case SDLK_KP_2:
      setSpeed(1);
      return true;
    case SDLK_3:
    case SDLK_KP_3:
      setSpeed(2);
      return true;
    case SDLK_4:
    case SDLK_KP_4:
      setSpeed(3);
      return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
    case SDLK_RIGHT:
      setSpeed(std::min(speedIndex_ + 1, kSpeedCount - 1));
      return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
    case SDLK_LEFT:
      setSpeed(std::max(speedIndex_ - 1, 0));
      return true;
    case SDLK_n:
    case SDLK_PAGEDOWN:
      startSkip();
      return true;
    default:
      return false;
  }
}

bool WatchControls::tap(float x, float y, int w, int h) {
  if (!inside(bar(w, h), x, y)) return false;
  const auto shown = buttons(w, h);
  for (size_t i = 0; i < shown.size(); ++i) {
    if (!inside(shown[i].rect, x, y)) continue;
    if (static_cast<int>(i) < kSpeedCount) {
      setSpeed(static_cast<int>(i));
    } else {
      startSkip();
    }
  }
  // A tap in a gap between buttons does nothing but still counts as the bar's.
  return true;
}

// The index is not checked here; callers pass one from 0 to kSpeedCount - 1.
void WatchControls::setSpeed(int index) {
  if (index == speedIndex_) return;
  speedIndex_ = index;
  changed_ = true;
  engine::logInfo("watch: plays at " + std::to_string(speed()) + "x");
}

// Only notes the request, because the current stage is known first in follow(). A second request
// during a skip changes nothing.
void WatchControls::startSkip() {
  if (skipping_ || skipPending_) return;
  skipPending_ = true;
  changed_ = true;
}

void WatchControls::follow(const WatchProgress& progress) {
  if (skipPending_) {
    skipPending_ = false;
    skipping_ = true;
    skipFrom_ = progress.stage;
    loadsAtNewStage_ = -1;
    engine::logInfo("watch: skips ahead from stage " + std::to_string(skipFrom_));
  }
  if (!skipping_) return;
  // Remembers the load count when the stage number first differs; the skip ends at a later load.
  // Skipping from stage 2, if stage 3 is first seen with 5 loads, the skip runs on until the count
  // reaches 6.
  if (progress.stage != skipFrom_ && loadsAtNewStage_ < 0) loadsAtNewStage_ = progress.scenesLoaded;
  const bool arrived = loadsAtNewStage_ >= 0 && progress.scenesLoaded > loadsAtNewStage_;
  if (arrived || progress.over) {
    skipping_ = false;
    changed_ = true;
    engine::logInfo(arrived ? "watch: at stage " + std::to_string(progress.stage)
                            : std::string("watch: the recording has played out"));
  }
}

engine::Rect WatchControls::bar(int w, int h) {
  // At least 56 pixels, so it stays easy to hit: a height of 1080 gives 78, while 720 would give
  // 52 and is raised to 56.
  const float height = std::max(56.f, std::round(static_cast<float>(h) * 0.072f));
  return {0, static_cast<float>(h) - height, static_cast<float>(w), height};
}

std::vector<WatchControls::Button> WatchControls::buttons(int w, int h) const {
  const engine::Rect area = bar(w, h);
  const float gap = std::round(area.h * 0.14f);
  const float side = area.h - 2 * gap;
  std::vector<Button> out;
  float x = gap;
  // Five buttons have six gaps around them. On a narrow output each speed button takes at most 13%
  // of the remaining width, which leaves the skip button at least 48%.
  const float speedWidth = std::min(side * 1.35f, (area.w - 6 * gap) * 0.13f);
  static constexpr const char* kKeys[] = {"1", "2", "3", "4"};
  for (int i = 0; i < kSpeedCount; ++i) {
    out.push_back({std::to_string(kSpeeds[i]) + "×",
                   kKeys[i],
                   {x, area.y + gap, speedWidth, side},
                   i == speedIndex_ && !skipping_ && !skipPending_});
    x += speedWidth + gap;
  }
  const bool busy = skipping_ || skipPending_;
  std::string skip = japanese_ ? (busy ? "スキップ中…" : "次のステージへ ▶▶")
                               : (busy ? "Skipping…" : "Next stage ▶▶");
  // Must stay last, after the speeds in order: tap() tells the buttons apart by their index.
  out.push_back({std::move(skip), "N", {x, area.y + gap, area.w - x - gap, side}, busy});
  return out;
}

const WatchControls::Label& WatchControls::label(engine::Renderer& renderer,
                                                 engine::TextRasterizer& text,
                                                 const std::string& utf8, int size, bool bold) {
  // The added byte keeps bold and regular renderings of the same text and size apart in the cache.
  const auto key = std::make_pair(utf8 + (bold ? "\x01" : ""), size);
  auto found = labels_.find(key);
  if (found != labels_.end()) return found->second;
  const engine::Bitmap line = text.renderLine(utf8, size, bold, 0);
  Label made{renderer.createTexture(line), line.width, line.height};
  // References into a std::map survive later insertions, so a returned label stays valid while
  // others are added.
  return labels_.emplace(key, made).first->second;
}

void WatchControls::draw(engine::Renderer& renderer, engine::TextRasterizer& text) {
  renderer_ = &renderer;
  const int w = renderer.width(), h = renderer.height();
  const engine::Rect area = bar(w, h);
  renderer.fillRect(area, engine::Color::hex(0x16131F, 0.88f));
  renderer.fillRect({area.x, area.y, area.w, 2}, engine::Color::hex(0xF2C94C, 0.9f));
  for (const Button& b : buttons(w, h)) {
    const bool skip = b.key == "N";
    const engine::Color fill =
        b.lit ? (skip ? engine::Color::hex(0x3FA46A) : engine::Color::hex(0xF2C94C))
              : engine::Color::hex(0x3A3550);
    renderer.fillRect(b.rect, fill);
    const engine::Color ink =
        b.lit && !skip ? engine::Color::hex(0x1E1A2A) : engine::Color::white();
    const int size = std::max(12, static_cast<int>(b.rect.h * 0.42f));
    const Label& l = label(renderer, text, b.label, size, true);
    if (l.texture) {
      // A label too wide for its button shrinks in proportion, leaving 4 pixels on each side; a
      // narrower one keeps its size.
      const float lw = std::min(static_cast<float>(l.width), b.rect.w - 8);
      const float lh = static_cast<float>(l.height) * lw / static_cast<float>(std::max(1, l.width));
      renderer.drawTexture(l.texture, {0, 0, l.width, l.height},
                           {b.rect.x + (b.rect.w - lw) / 2, b.rect.y + (b.rect.h - lh) / 2, lw, lh},
                           ink);
    }
    const int keySize = std::max(10, static_cast<int>(b.rect.h * 0.24f));
    const Label& k = label(renderer, text, b.key, keySize, false);
    if (k.texture) {
      renderer.drawTexture(
          k.texture, {0, 0, k.width, k.height},
          {b.rect.x + 4, b.rect.y + 2, static_cast<float>(k.width), static_cast<float>(k.height)},
          ink.withAlpha(0.6f));
    }
  }
}

}  // namespace app
