// The two drawing back ends on SDL2: the window's accelerated renderer (vsync) and an
// offscreen software renderer on a surface (headless runs, screenshots, tests).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/blend_rows.h"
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
  bool updateTexture(TextureId id, const Bitmap& bitmap) override;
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
  struct Texture {
    SDL_Texture* sdl = nullptr;
    // Software renderers only: the texture's own pixels (SDL's software textures are surfaces
    // in memory), for the copies drawn without SDL.
    const Uint32* pixels = nullptr;
    int pitch = 0;  ///< in pixels
    int width = 0, height = 0;
    /// Software only: where each row is not fully clear.
    VisibleRuns runs;
    bool hasCells = false;  ///< compactCell has cut pictures out of it
  };
  /// A picture's pixels cut out of a large sheet, with its own runs.
  struct Cell {
    std::vector<Uint32> pixels;
    VisibleRuns runs;
  };
  /// In software, a copy of the texture's own size without turning: blended here with SDL's
  /// arithmetic (the same pixels), several times faster than SDL's general blit.
  bool blitDirect(TextureId id, Texture& t, Recti src, Rect dst, Color tint);
  /// The pixels of `src` of a large sheet, kept row after row: a picture read from a sheet
  /// thousands of pixels wide touches a new memory page on every row.
  const Cell& compactCell(TextureId id, Texture& t, Recti src);
  /// Forgets the pictures cut out of texture `id`.
  void dropCells(TextureId id, Texture& t);
  /// The surface SDL's software renderer draws into (nullptr for a GPU renderer).
  SDL_Surface* softwareTarget();
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;        // offscreen target
  SDL_Window* softwareWindow_ = nullptr;  // a window drawn by SDL's software renderer
  std::map<TextureId, Texture> textures_;
  std::map<std::tuple<TextureId, int, int, int, int>, Cell> cells_;
  size_t cellPixels_ = 0;
  bool clipped_ = false;
  SDL_Rect clip_{};
  TextureId nextId_ = 1;
};

}  // namespace engine::platform
