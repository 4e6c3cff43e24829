/*
 * Draws rectangles and textures through an SDL2 renderer, which works either on a window or on a
 * surface in memory. Where SDL rasterizes in software, textures also keep a pointer to their
 * pixels and a map of their visible runs, and drawTexture first offers an unscaled, unturned copy
 * to blitDirect, which blends straight into the target surface; what that declines goes to SDL.
 * Both paths share one target, so SDL's queued draws are flushed before a direct write, and the
 * clip rectangle is remembered here as well as in SDL. Pictures cut from wide sheets are cached as
 * cells and must be dropped when their texture changes or goes.
 */
#include "engine/platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/platform/blend_rows.h"

namespace engine::platform {
namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The clamp
// keeps the result within a byte, since 1 gives 255.5, which is cut to 255.
Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Whether the OpenGL context SDL's renderer made current rasterizes on the processor.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  // Matches SDL's names by prefix, so "opengles2" counts as well as "opengl". Other back ends are
  // taken to draw on a GPU.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // Looked up at run time through SDL, so the program needs no link to a GL library. The query
  // answers for the current context, so this must run right after the renderer is created.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (gl.find(soft) != std::string::npos) return true;
  }
  return false;
}

// Tint channels from 0 to 255, widened to 32 bits so that the products in blendTinted (at most 255
// * 255) cannot overflow.
struct Tint8 {
  Uint32 r, g, b, a;
};

// SDL's blend of a tinted texture: tint, premultiply, then over, dividing by 255.
inline Uint32 blendTinted(Uint32 d, Uint32 s, const Tint8& m) {
  // Divisions cut off rather than round, and their order matters for matching SDL's pixels.
  // Half-clear red 0x80ff0000 with a full tint over white: sa is 128, sr becomes 255 * 128 / 255 =
  // 128 and na is 127, so red is 128 + 127 = 255, green and blue are 127, and the result is
  // 0xffff7f7f.
  Uint32 sa = (s >> 24) * m.a / 255, sr = ((s >> 16) & 0xff) * m.r / 255,
         sg = ((s >> 8) & 0xff) * m.g / 255, sb = (s & 0xff) * m.b / 255;
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  const Uint32 na = 255 - sa;
  const Uint32 r = sr + na * ((d >> 16) & 0xff) / 255, g = sg + na * ((d >> 8) & 0xff) / 255,
               b = sb + na * (d & 0xff) / 255, oa = sa + na * (d >> 24) / 255;
  return (oa << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
  // Held by the unique_ptr from the start, so a throw below still runs the destructor, which frees
  // whatever was made by then.
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    throw std::runtime_error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SDL_Window* window, bool vsync) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  const char* wanted = SDL_getenv("VELMORA_RENDERER");
  const std::string choice = wanted ? wanted : "";
  // Runs of draws from one texture go to the GPU together.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  // "software" skips the accelerated attempt, and "accelerated" keeps its result even if it draws
  // on the processor. Any other value behaves as if the variable were not set.
  if (choice != "software") {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (r->renderer_ && choice != "accelerated" && drawsOnTheProcessor(r->renderer_)) {
      // SDL allows one renderer per window, so this one must go before the software one can be
      // created. The null pointer then leads into the fallback below, as does a failed creation.
      SDL_DestroyRenderer(r->renderer_);
      r->renderer_ = nullptr;
    }
  }
  if (!r->renderer_) {
    // The window's pixels go straight to the display (X shared memory), not through a GL
    // texture: on a processor-drawn GL that upload alone costs more than the whole frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // Set for the fallback alone: this is what makes createTexture keep pixel pointers and
    // softwareTarget find a surface for a window.
    if (r->renderer_) r->softwareWindow_ = window;
  }
  if (!r->renderer_) {
    throw std::runtime_error(std::string("cannot create a renderer for the window: ") +
                             SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

SdlRenderer::~SdlRenderer() {
  // The order matters: SDL_DestroyRenderer frees the renderer's remaining textures itself, so they
  // are destroyed before it, and the surface goes last because the software renderer draws into it
  // without owning it.
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.sdl);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::resize(int width, int height) {
  // Does nothing for a window's renderer, which has no surface_, or when the size is unchanged.
  if (!surface_ || (surface_->w == width && surface_->h == height)) return;
  // The software renderer is bound to its surface: rebuild both and re-upload nothing (callers
  // recreate textures on a new renderer), so keep the size fixed where textures exist.
  if (!textures_.empty()) throw std::logic_error("resize the offscreen renderer before drawing");
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // On failure the members hold null or a live object, never a freed one, so the destructor still
  // works after the throw.
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) throw std::runtime_error(std::string("cannot resize: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

TextureId SdlRenderer::createTexture(const Bitmap& b) {
  // 0 means no texture. Ids count up from 1 and are not reused, so drawing or destroying with 0
  // finds nothing and is ignored.
  if (b.empty()) return 0;
  Texture made;
  made.width = b.width;
  made.height = b.height;
  if (surface_ || softwareWindow_) {
    // A streaming texture of the software renderer is a surface whose pixels stay put.
    made.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 b.width, b.height);
    void* pixels = nullptr;
    int pitch = 0;
    if (made.sdl && SDL_LockTexture(made.sdl, nullptr, &pixels, &pitch) == 0) {
      // Copied row by row because the bitmap's rows are packed while SDL's may be padded. SDL's
      // pitch is in bytes; it is stored divided by 4, in pixels.
      for (int y = 0; y < b.height; ++y) {
        std::memcpy(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch,
                    b.pixels.data() + static_cast<size_t>(y) * b.width, size_t(b.width) * 4);
      }
      SDL_UnlockTexture(made.sdl);
      made.pixels = static_cast<const Uint32*>(pixels);
      made.pitch = pitch / 4;
      made.runs = VisibleRuns(made.pixels, b.width, b.height, made.pitch);
    } else if (made.sdl) {
      // Without a lock, pixels stays null, which makes blitDirect decline this texture and leaves
      // its drawing to SDL.
      SDL_UpdateTexture(made.sdl, nullptr, b.pixels.data(), b.width * 4);
    }
  } else {
    made.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 b.width, b.height);
    if (made.sdl) SDL_UpdateTexture(made.sdl, nullptr, b.pixels.data(), b.width * 4);
  }
  if (!made.sdl) return 0;
  SDL_SetTextureBlendMode(made.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made.sdl, SDL_ScaleModeLinear);
  TextureId id = nextId_++;
  textures_[id] = made;
  return id;
}

void SdlRenderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.sdl);
  // Must come before the erase, since it works on the entry the iterator points to.
  dropCells(id, it->second);
  textures_.erase(it);
}

bool SdlRenderer::updateTexture(TextureId id, const Bitmap& b) {
  auto it = textures_.find(id);
  // Only a bitmap of the same size can be taken over. On false the caller has to create a new
  // texture.
  if (it == textures_.end() || it->second.width != b.width || it->second.height != b.height) {
    return false;
  }
  Texture& t = it->second;
  if (t.pixels) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.sdl, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < b.height; ++y) {
      std::memcpy(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch,
                  b.pixels.data() + static_cast<size_t>(y) * b.width, size_t(b.width) * 4);
    }
    SDL_UnlockTexture(t.sdl);
    // blitDirect draws nothing outside the runs, so with the old ones newly painted pixels could
    // stay invisible.
    t.runs = VisibleRuns(t.pixels, b.width, b.height, t.pitch);
  } else if (SDL_UpdateTexture(t.sdl, nullptr, b.pixels.data(), b.width * 4) != 0) {
    return false;
  }
  // Cells are copies of the old pixels and would go on being drawn.
  dropCells(id, t);
  return true;
}

void SdlRenderer::clear(Color c) {
  // Starts a new count of draw calls and lifts the clip, both in SDL and in the copy blitDirect
  // reads.
  drawCalls = 0;
  clipped_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::setClip(const Rect* r) {
  clipped_ = r != nullptr;
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Position and size are rounded separately: x 10.6 and w 20.6 give 11 and 21. The rounded
  // rectangle is kept in clip_ so that direct blits cut at exactly the same pixels as SDL.
  SDL_Rect c{static_cast<int>(std::lround(r->x)), static_cast<int>(std::lround(r->y)),
             static_cast<int>(std::lround(r->w)), static_cast<int>(std::lround(r->h))};
  clip_ = c;
  SDL_RenderSetClipRect(renderer_, &c);
}

// Colour and blend mode are set on each call, so nothing left by an earlier fill carries over.
void SdlRenderer::fillRect(Rect r, Color c) {
  ++drawCalls;
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  // An opaque fill needs no blending (much faster in the software back end).
  SDL_SetRenderDrawBlendMode(renderer_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlRenderer::drawTexture(TextureId id, Recti src, Rect dst, Color tint, float degrees,
                              bool flipX, bool flipY) {
  auto it = textures_.find(id);
  if (it == textures_.end() || dst.w <= 0 || dst.h <= 0) return;
  ++drawCalls;
  Texture& texture = it->second;
  if (degrees == 0 && !flipX && !flipY && blitDirect(id, texture, src, dst, tint)) return;
  SDL_Texture* t = texture.sdl;
  // The tint sticks to the SDL texture, so it is set before each copy, even when it is plain
  // white.
  SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t, byte(tint.a));
  SDL_Rect s{src.x, src.y, src.w, src.h};
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, &s, &d);
  } else {
    // With no centre given, SDL turns the picture clockwise about the middle of the destination.
    SDL_RenderCopyExF(renderer_, t, &s, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

// Asked for on each blit and not kept, because a resize of the window replaces its surface. A null
// result makes blitDirect decline.
SDL_Surface* SdlRenderer::softwareTarget() {
  if (surface_) return surface_;
  // The window's surface is the one SDL's software renderer draws into (made anew after a
  // resize, which the flush before this has already seen).
  return softwareWindow_ ? SDL_GetWindowSurface(softwareWindow_) : nullptr;
}

void SdlRenderer::dropCells(TextureId id, Texture& t) {
  // Spares a search through the cells of all textures. The flag may still be set after compactCell
  // has emptied the cache; the search then finds nothing.
  if (!t.hasCells) return;
  t.hasCells = false;
  std::erase_if(cells_, [&](const auto& c) {
    if (std::get<0>(c.first) != id) return false;
    cellPixels_ -= c.second.pixels.size();
    return true;
  });
}

// The caller must have checked that src lies inside the texture, as blitDirect does. The reference
// holds until cells are next dropped or cleared, so it is used within one draw.
const SdlRenderer::Cell& SdlRenderer::compactCell(TextureId id, Texture& t, Recti src) {
  const auto key = std::make_tuple(id, src.x, src.y, src.w, src.h);
  auto it = cells_.find(key);
  if (it != cells_.end()) return it->second;
  // A bound on the copies: far more than the pictures of a busy frame.
  constexpr size_t kMaxCellPixels = size_t(8) << 20;
  // Everything is thrown out at once when the bound would be passed, and cells still in use are
  // cut again on their next draw. The bound is 8,388,608 pixels, or 32 MiB: 128 cells of 256 by
  // 256 fit, and the 129th clears the cache. A single larger cell is still stored.
  if (cellPixels_ + size_t(src.w) * size_t(src.h) > kMaxCellPixels) {
    cells_.clear();
    cellPixels_ = 0;
  }
  Cell cell;
  cell.pixels.resize(size_t(src.w) * size_t(src.h));
  for (int y = 0; y < src.h; ++y) {
    std::memcpy(cell.pixels.data() + size_t(y) * size_t(src.w),
                t.pixels + size_t(src.y + y) * size_t(t.pitch) + size_t(src.x), size_t(src.w) * 4);
  }
  cell.runs = VisibleRuns(cell.pixels.data(), src.w, src.h, src.w);
  t.hasCells = true;
  cellPixels_ += cell.pixels.size();
  return cells_.emplace(key, std::move(cell)).first->second;
}

// False means nothing was blended and SDL must draw the picture; true means it is finished, even
// when it lies wholly outside the clip.
bool SdlRenderer::blitDirect(TextureId id, Texture& t, Recti src, Rect dst, Color tint) {
  // The software renderer cuts a destination to whole pixels this way too.
  const int dx = static_cast<int>(dst.x), dy = static_cast<int>(dst.y);
  // Sizes are compared after cutting, so a destination 32.9 wide still matches a source of 32. The
  // bounds check keeps the raw reads below inside the texture.
  if (!t.pixels || static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h ||
      src.x < 0 || src.y < 0 || src.x + src.w > t.width || src.y + src.h > t.height) {
    return false;
  }
  SDL_RenderFlush(renderer_);  // what SDL holds is drawn first
  SDL_Surface* target = softwareTarget();
  const bool argb = target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                               target->format->format == SDL_PIXELFORMAT_RGB888);
  // Both formats keep red, green and blue in the same bits. A surface that must be locked has no
  // directly usable pixels.
  if (!argb || SDL_MUSTLOCK(target)) return false;
  // Nothing below checks bounds again, so the target range is cut here. A 32 pixel wide picture at
  // dx -5 keeps columns 0 to 26.
  int x0 = std::max(dx, 0), y0 = std::max(dy, 0);
  int x1 = std::min(dx + src.w, target->w), y1 = std::min(dy + src.h, target->h);
  if (clipped_) {
    x0 = std::max(x0, clip_.x);
    y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w);
    y1 = std::min(y1, clip_.y + clip_.h);
  }
  if (x0 >= x1 || y0 >= y1) return true;
  const Tint8 tint8{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
  // The AND of the four bytes is 255 only if each of them is 255, that is, when the tint changes
  // nothing.
  const bool plain = (tint8.r & tint8.g & tint8.b & tint8.a) == 255;
  auto* targetPixels = static_cast<Uint32*>(target->pixels);
  const int targetPitch = target->pitch / 4;
  const Uint32* pixels = t.pixels;
  size_t pitch = size_t(t.pitch);
  const VisibleRuns* runs = &t.runs;
  // A picture as wide as its sheet gains nothing from a copy. A cell starts at its own corner, so
  // src is moved to 0, 0, which must happen before shiftX is worked out.
  if (src.w < t.width && t.width >= 1024) {
    const Cell& cell = compactCell(id, t, src);
    pixels = cell.pixels.data();
    runs = &cell.runs;
    pitch = size_t(src.w);
    src.x = src.y = 0;
  }
  // Only the runs of each row that are not fully clear are blended: a clear pixel leaves the
  // target as it is, in both blends.
  const int shiftX = src.x - dx;
  // shiftX turns a target column into a source column: with src.x 0 and dx -5 it is 5, so target
  // column 0 reads source column 5.
  for (int y = y0; y < y1; ++y) {
    const int row = src.y + y - dy;
    const Uint32* from = pixels + size_t(row) * pitch;
    Uint32* to = targetPixels + static_cast<size_t>(y) * targetPitch;
    if (y + 1 < y1) {
      // The next row of the target is far from this one in memory: ask for it ahead.
      const Uint32* next = to + targetPitch;
      // Steps of 16 pixels are 64 bytes, a common cache line. The last pixel is asked for
      // separately because an unaligned row can end in one line more.
      for (int x = x0; x < x1; x += 16) __builtin_prefetch(next + x, 1);
      __builtin_prefetch(next + x1 - 1, 1);
    }
    // The range goes in as source columns and begin and end come back as such, so shiftX is taken
    // off again to find the target pixel.
    runs->forRow(row, x0 + shiftX, x1 + shiftX, [&](int begin, int end) {
      const Uint32* source = from + begin;
      Uint32* target = to + (begin - shiftX);
      if (plain) {
        blendRow(target, source, end - begin);
        return;
      }
      for (int x = 0; x < end - begin; ++x) target[x] = blendTinted(target[x], source[x], tint8);
    });
  }
  return true;
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info{};
  // Empty when SDL cannot describe the renderer.
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

Bitmap SdlRenderer::readPixels() {
  // Sized to the renderer's output with packed rows, hence the pitch of width times 4. Read the
  // frame before present, as SDL does not promise the back buffer's contents afterwards.
  Bitmap b(width(), height());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, b.pixels.data(),
                           b.width * 4) != 0) {
    throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
  }
  return b;
}

}  // namespace engine::platform
