#include "engine/platform/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::platform {
namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Whether the OpenGL context SDL's renderer made current rasterizes on the processor.
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (gl.find(soft) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height) {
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
  if (choice != "software") {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (r->renderer_ && choice != "accelerated" && drawsOnTheProcessor(r->renderer_)) {
      SDL_DestroyRenderer(r->renderer_);
      r->renderer_ = nullptr;
    }
  }
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) {
    throw std::runtime_error(std::string("cannot create a renderer for the window: ") +
                             SDL_GetError());
  }
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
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
  if (!surface_ || (surface_->w == width && surface_->h == height)) return;
  // The software renderer is bound to its surface: rebuild both and re-upload nothing (callers
  // recreate textures on a new renderer), so keep the size fixed where textures exist.
  if (!textures_.empty()) throw std::logic_error("resize the offscreen renderer before drawing");
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) throw std::runtime_error(std::string("cannot resize: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

TextureId SdlRenderer::createTexture(const Bitmap& b) {
  if (b.empty()) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     b.width, b.height);
  if (!t) return 0;
  SDL_UpdateTexture(t, nullptr, b.pixels.data(), b.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  TextureId id = nextId_++;
  textures_[id] = t;
  return id;
}

void SdlRenderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderer::clear(Color c) {
  drawCalls = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderer::setClip(const Rect* r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect c{static_cast<int>(std::lround(r->x)), static_cast<int>(std::lround(r->y)),
             static_cast<int>(std::lround(r->w)), static_cast<int>(std::lround(r->h))};
  SDL_RenderSetClipRect(renderer_, &c);
}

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
  SDL_Texture* t = it->second;
  SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t, byte(tint.a));
  SDL_Rect s{src.x, src.y, src.w, src.h};
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, &s, &d);
  } else {
    SDL_RenderCopyExF(renderer_, t, &s, &d, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

Bitmap SdlRenderer::readPixels() {
  Bitmap b(width(), height());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, b.pixels.data(),
                           b.width * 4) != 0) {
    throw std::runtime_error(std::string("cannot read the frame: ") + SDL_GetError());
  }
  return b;
}

}  // namespace engine::platform
