// The two drawing back ends on SDL2: the window's accelerated renderer (vsync) and an
// offscreen software renderer on a surface (headless runs, screenshots, tests).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace engine::platform {

class SdlRenderer : public Renderer {
 public:
  /// A software renderer drawing into a w x h surface in memory.
  static std::unique_ptr<SdlRenderer> offscreen(int width, int height);
  /// A renderer for `window`: the accelerated one, unless it is a graphics driver drawing on
  /// the processor (Mesa's llvmpipe without a GPU), where SDL's own software renderer is
  /// faster and far lighter; or unless VELMORA_RENDERER says "software" or "accelerated".
  static std::unique_ptr<SdlRenderer> forWindow(SDL_Window* window, bool vsync);
  /// SDL's name of the renderer in use ("software", "opengl" …).
  std::string name() const;
  ~SdlRenderer() override;

  int width() const override;
  int height() const override;
  TextureId createTexture(const Bitmap& bitmap) override;
  void destroyTexture(TextureId id) override;
  void clear(Color color) override;
  void setClip(const Rect* rect) override;
  void fillRect(Rect rect, Color color) override;
  void drawTexture(TextureId id, Recti src, Rect dst, Color tint, float degrees, bool flipX,
                   bool flipY) override;
  void present() override;
  Bitmap readPixels() override;

  /// Offscreen only: a new surface size (textures are kept).
  void resize(int width, int height);
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SdlRenderer() = default;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::map<TextureId, SDL_Texture*> textures_;
  TextureId nextId_ = 1;
};

}  // namespace engine::platform
