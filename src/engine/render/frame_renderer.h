// Draws one frame of the engine's scene: the world through the main camera, then every canvas
// in sorting order. Reads the scene only; call it after the frame step.
#pragma once

#include <map>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_raster.h"

namespace engine {

class Engine;
class GameObject;
class Pictures;
namespace ui {
class Canvas;
class Image;
class Text;
struct NodeGeometry;
}  // namespace ui

class FrameRenderer {
 public:
  FrameRenderer(Renderer& renderer, TextRasterizer& text);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// Draws the frame into the back end (without presenting it).
  void render(const Engine& engine);
  Renderer& renderer() { return renderer_; }
  TextCache& textCache() { return text_; }
  /// Pictures drawn in the last frame that the library does not have.
  int missingPictures() const { return missing_; }

 private:
  // A sheet's textures, each made on first use: as drawn, grey, and mirrored left to right
  // (a mirrored picture is a plain copy from the mirrored sheet, not a flip at every draw).
  struct SheetTextures {
    TextureId normal = 0, grey = 0, mirror = 0, greyMirror = 0;
  };
  TextureId sheetTexture(const Pictures& pictures, int sheet, bool grey, bool mirror = false);
  /// Draws `src` of a sheet into `dst`; mirrored left to right from the sheet's mirror.
  void drawPicture(const Pictures& pictures, int sheet, Recti src, Rect dst, Color tint,
                   float degrees, bool grey, bool flipX, bool flipY);
  void releaseSheets();
  /// `cleared`: the frame was cleared to the camera's background already.
  void drawWorld(const Engine& engine, const Pictures* pictures, bool cleared);
  void drawCanvas(const Engine& engine, const ui::Canvas& canvas, const Pictures* pictures);
  void drawNode(const ui::Canvas& canvas, const GameObject& object, const ui::NodeGeometry& g,
                const Pictures* pictures, float k);
  void drawImage(const ui::Image& image, const ui::NodeGeometry& g, const ui::Canvas& canvas,
                 const Pictures* pictures);
  void drawText(const ui::Text& text, const ui::NodeGeometry& g, const ui::Canvas& canvas);
  void drawRounded(const Pictures& pictures, Rect dst, float radius, Color color);
  /// Screen rectangle (origin bottom-left) to renderer rectangle (origin top-left).
  Rect toTarget(Rect screen) const;

  Renderer& renderer_;
  TextRasterizer& raster_;
  TextCache text_;
  std::map<int, SheetTextures> sheets_;
  const Pictures* sheetsOwner_ = nullptr;
  long frame_ = 0;
  int missing_ = 0;
};

}  // namespace engine
