/*
 * Draws one frame: the world's sprites through the main camera first, then the canvases on top,
 * each walked from its root object down. Positions are worked out in screen pixels with the origin
 * at the bottom left, and toTarget() turns them over just before a draw. Sheet textures are made
 * on first use and kept from frame to frame, while text blocks come from a cache that is told the
 * frame number. Picture names that cannot be found are counted afresh in each frame.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/pictures.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/raycast.h"
#include "engine/ui/text.h"

namespace engine {

FrameRenderer::FrameRenderer(Renderer& renderer, TextRasterizer& text)
    : renderer_(renderer), raster_(text), text_(renderer, text) {}

// The textures are destroyed through renderer_, so the renderer has to outlive this object.
FrameRenderer::~FrameRenderer() { releaseSheets(); }

void FrameRenderer::releaseSheets() {
  for (auto& [i, s] : sheets_) {
    for (TextureId id : {s.normal, s.grey, s.mirror, s.greyMirror}) {
      if (id) renderer_.destroyTexture(id);
    }
  }
  sheets_.clear();
}

TextureId FrameRenderer::sheetTexture(const Pictures& pictures, int sheet, bool grey, bool mirror) {
  // Sheet numbers mean something only within one Pictures, so another owner drops the textures
  // made from the old one.
  if (sheetsOwner_ != &pictures) {
    releaseSheets();
    sheetsOwner_ = &pictures;
  }
  SheetTextures& s = sheets_[sheet];
  // A reference into the cache entry, so the assignment below stores the new texture there. Zero
  // means not made yet; grey and mirrored variants cost a texture only once they are asked for.
  TextureId& id = mirror ? (grey ? s.greyMirror : s.mirror) : (grey ? s.grey : s.normal);
  if (!id) {
    const Bitmap& b = pictures.sheet(sheet);
    Bitmap made = grey ? b.greyscale() : b;
    if (mirror) made.mirrorX();
    id = renderer_.createTexture(made);
  }
  return id;
}

void FrameRenderer::drawPicture(const Pictures& pictures, int sheet, Recti src, Rect dst,
                                Color tint, float degrees, bool grey, bool flipX, bool flipY) {
  // A sideways flip draws from a mirrored copy of the whole sheet, so the part is counted from the
  // other edge: on a sheet 100 wide, x 10 and width 20 become x 70. The back end is therefore told
  // flipX false.
  if (flipX) src.x = pictures.sheet(sheet).width - src.x - src.w;
  renderer_.drawTexture(sheetTexture(pictures, sheet, grey, flipX), src, dst, tint, degrees, false,
                        flipY);
}

// Turns y over between bottom-left and top-left origins; r.y names the lower edge before and the
// upper edge after. On a target 720 high, y 100 with height 50 becomes 570.
Rect FrameRenderer::toTarget(Rect r) const {
  return {r.x, static_cast<float>(renderer_.height()) - r.y - r.h, r.w, r.h};
}

void FrameRenderer::render(const Engine& engine) {
  ++frame_;
  missing_ = 0;
  renderer_.drawCalls = 0;
  const Pictures* pictures = Pictures::of(engine);
  // A camera whose opaque background covers the whole frame clears it itself: one pass over
  // the frame's pixels, not two.
  Color background = Color::black();
  bool cleared = false;
  if (Camera* camera = Camera::main(engine); camera && camera->background.a >= 1) {
    const Rect r = toTarget(camera->pixelRect());
    // All four edges must reach the target's; a viewport covering half the screen fails here, so
    // the rest stays black and drawWorld() fills the camera's part.
    cleared = r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(renderer_.width()) &&
              r.y + r.h >= static_cast<float>(renderer_.height());
    if (cleared) background = camera->background;
  }
  renderer_.clear(background);
  drawWorld(engine, pictures, cleared);
  for (ui::Canvas* c : ui::canvasesInDrawOrder(engine)) drawCanvas(engine, *c, pictures);
  // Comes after the drawing, when the labels of this frame have been fetched under its number.
  text_.evict(frame_);
}

void FrameRenderer::drawWorld(const Engine& engine, const Pictures* pictures, bool cleared) {
  Camera* camera = Camera::main(engine);
  if (!camera) return;
  Rect vp = camera->pixelRect();
  Rect clip = toTarget(vp);
  renderer_.setClip(&clip);
  if (!cleared) renderer_.fillRect(clip, camera->background);
  if (pictures) {
    std::vector<const Sprite*> sprites;
    for (auto* s : engine.findBehaviours<Sprite>()) {
      if (s->enabled() && s->gameObject().activeInHierarchy() && s->alpha() > 0) {
        sprites.push_back(s);
      }
    }
    // The sort is stable so that sprites of equal sortingOrder keep the order they were found in
    // and do not swap places between frames.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite* a, const Sprite* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    // orthographicSize is half the height, hence the 2: a viewport 960 pixels high at size 9.6
    // gives 50 pixels per unit.
    float pxPerUnit = vp.h / (2 * camera->orthographicSize);
    for (const Sprite* s : sprites) {
      const PictureInfo* p = pictures->find(s->picture);
      if (!p) {
        ++missing_;
        continue;
      }
      const GameObject& o = s->gameObject();
      Vec3 scale = o.lossyScale();
      // Both sides must be positive for the sprite's own size to count; otherwise the picture's
      // pixel size decides.
      Vec2 size = (s->size.x > 0 && s->size.y > 0)
                      ? s->size
                      : Vec2{static_cast<float>(p->src.w), static_cast<float>(p->src.h)} /
                            Sprite::kPixelsPerUnit;
      // The sign of the scale is dropped here because a negative scale means mirroring, which the
      // flips below take up.
      float w = size.x * std::fabs(scale.x) * pxPerUnit;
      float h = size.y * std::fabs(scale.y) * pxPerUnit;
      Vec2 c = camera->worldToScreen(o.position());
      Rect dst = snapped(toTarget({c.x - w / 2, c.y - h / 2, w, h}));
      // A flip and a negative scale on the same axis cancel out.
      bool fx = s->flipX != (scale.x < 0), fy = s->flipY != (scale.y < 0);
      Recti src = p->src;
      // A picture with a mirrored drawing of its own uses that, and fx is cleared so that it is
      // not turned round a second time.
      if (fx && p->hasMirror) {
        src = p->mirrorSrc;
        fx = false;
      }
      drawPicture(*pictures, p->sheet, src, dst, s->color(), -o.rotation(), false, fx, fy);
    }
  }
  // The clip must be lifted, or the canvases would be cut to the camera's viewport.
  renderer_.setClip(nullptr);
}

void FrameRenderer::drawCanvas(const Engine&, const ui::Canvas& canvas, const Pictures* pictures) {
  drawNode(canvas, canvas.gameObject(), ui::canvasGeometry(canvas), pictures, canvas.scaleFactor());
}

// Draws an object before its children, so children lie over their parent and later siblings over
// earlier ones. Each child's geometry is derived from its parent's on the way down.
void FrameRenderer::drawNode(const ui::Canvas& canvas, const GameObject& object,
                             const ui::NodeGeometry& g, const Pictures* pictures, float k) {
  for (auto& b : object.behaviours()) {
    if (!b->enabled()) continue;
    if (auto* image = dynamic_cast<const ui::Image*>(b.get())) {
      drawImage(*image, g, canvas, pictures);
    } else if (auto* text = dynamic_cast<const ui::Text*>(b.get())) {
      drawText(*text, g, canvas);
    }
  }
  for (auto* child : object.children()) {
    // activeSelf() is enough for a child, since the walk does not go below an inactive one.
    if (!child->activeSelf() || child->destroyPending()) continue;
    // A child with a canvas of its own ends this branch, along with everything below it.
    if (child->getBehaviour<ui::Canvas>()) continue;
    drawNode(canvas, *child, ui::childGeometry(g, *child), pictures, k);
  }
}

void FrameRenderer::drawRounded(const Pictures& pictures, Rect dst, float radius, Color color) {
  const PictureInfo* p = pictures.find("shape.round");
  if (!p) {
    renderer_.fillRect(dst, color);
    return;
  }
  TextureId tex = sheetTexture(pictures, p->sheet, false);
  const int sourceRadius = kRoundShapeRadius;
  // The radius is held to half the shorter side so that corners cannot overlap: a 40 by 20 panel
  // asked for 16 gets 10, and its middle row, now without height, is skipped in the loop.
  float r = std::min({radius, dst.w / 2, dst.h / 2});
  // Nine parts: corners keep their shape, edges and middle stretch.
  const int sx[4] = {p->src.x, p->src.x + sourceRadius, p->src.x + p->src.w - sourceRadius,
                     p->src.x + p->src.w};
  const int sy[4] = {p->src.y, p->src.y + sourceRadius, p->src.y + p->src.h - sourceRadius,
                     p->src.y + p->src.h};
  // The cuts fall on whole pixels, so neighbouring parts meet without a seam when the panel
  // is scaled (a selected tile): a gap would let the outline beneath show through as a line.
  const auto px = [](float v) { return std::round(v); };
  const float dx[4] = {px(dst.x), px(dst.x + r), px(dst.x + dst.w - r), px(dst.x + dst.w)};
  const float dy[4] = {px(dst.y), px(dst.y + r), px(dst.y + dst.h - r), px(dst.y + dst.h)};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (d.w <= 0 || d.h <= 0) continue;
      renderer_.drawTexture(tex, {sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]}, d, color);
    }
  }
}

void FrameRenderer::drawImage(const ui::Image& image, const ui::NodeGeometry& g,
                              const ui::Canvas& canvas, const Pictures* pictures) {
  Color color = image.color() * image.stateTint;
  if (color.a <= 0 || image.fillAmount <= 0) return;
  ui::Affine2 m = ui::toScreen(canvas, g);
  Vec2 centre = m.apply(g.local.center());
  float w = g.local.w * m.scaleX(), h = g.local.h * m.scaleY();
  float angle = -m.rotationDegrees();
  Rect screen{centre.x - w / 2, centre.y - h / 2, w, h};
  const PictureInfo* p = pictures ? pictures->find(image.picture) : nullptr;
  // An image without a picture is a plain panel by intent; a name that is not found is drawn the
  // same way but counted as missing.
  if (image.picture.empty() || !p) {
    if (!image.picture.empty()) ++missing_;
    float fill = std::clamp(image.fillAmount, 0.f, 1.f);
    if (image.fillMethod == ui::FillMethod::Horizontal) {
      // Only the size shrinks, so with a bottom-left origin a horizontal fill keeps its left edge
      // and a vertical one its bottom edge.
      screen.w *= fill;
    } else {
      screen.h *= fill;
    }
    float k = m.scaleY();
    if (image.outlineWidth > 0 && pictures) {
      // The outline is a larger panel drawn beneath. Adding its width to the radius keeps both
      // curves about the same centre, and multiplying the alphas lets it fade along with the
      // panel.
      float o = image.outlineWidth * k;
      Rect outer{screen.x - o, screen.y - o, screen.w + 2 * o, screen.h + 2 * o};
      drawRounded(*pictures, toTarget(outer), image.cornerRadius * k + o,
                  image.outlineColor.withAlpha(image.outlineColor.a * color.a));
    }
    if (image.cornerRadius > 0 && pictures) {
      drawRounded(*pictures, toTarget(screen), image.cornerRadius * k, color);
    } else if (pictures && pictures->find("shape.white")) {
      const PictureInfo* wpic = pictures->find("shape.white");
      // Stretches a small patch from inside the white shape; unlike fillRect, drawTexture can take
      // the angle.
      renderer_.drawTexture(sheetTexture(*pictures, wpic->sheet, false),
                            {wpic->src.x + 2, wpic->src.y + 2, 4, 4}, snapped(toTarget(screen)),
                            color, angle);
    } else {
      renderer_.fillRect(snapped(toTarget(screen)), color);
    }
    return;
  }
  bool fx = image.flipX;
  Recti src = p->src;
  if (fx && p->hasMirror) {
    src = p->mirrorSrc;
    fx = false;
  }
  // The smaller ratio fits the whole picture in: a 50 by 50 picture in a 300 by 100 box is scaled
  // by 2 to 100 by 100, about the same centre. The fill below then applies to this fitted size.
  if (image.preserveAspect && src.w > 0 && src.h > 0) {
    float s = std::min(screen.w / static_cast<float>(src.w), screen.h / static_cast<float>(src.h));
    float nw = static_cast<float>(src.w) * s, nh = static_cast<float>(src.h) * s;
    screen = {centre.x - nw / 2, centre.y - nh / 2, nw, nh};
  }
  float fill = std::clamp(image.fillAmount, 0.f, 1.f);
  if (fill < 1) {
    if (image.fillMethod == ui::FillMethod::Horizontal) {
      screen.w *= fill;
      src.w = std::max(1, static_cast<int>(static_cast<float>(src.w) * fill));
    } else {
      screen.h *= fill;
      int nh = std::max(1, static_cast<int>(static_cast<float>(src.h) * fill));
      // Source rows run from the top, so keeping the lower part means moving the start down: a
      // height of 80 filled to 0.25 keeps 20 rows and skips 60. Cutting source and target alike
      // avoids squashing the picture, and at least one row remains.
      src.y += src.h - nh;
      src.h = nh;
    }
  }
  drawPicture(*pictures, p->sheet, src, snapped(toTarget(screen)), color, angle, image.grey, fx,
              false);
}

void FrameRenderer::drawText(const ui::Text& text, const ui::NodeGeometry& g,
                             const ui::Canvas& canvas) {
  Color color = text.color() * text.stateTint;
  if (text.text.empty() || color.a <= 0) return;
  ui::Affine2 m = ui::toScreen(canvas, g);
  float k = m.scaleY();
  Vec2 centre = m.apply(g.local.center());
  float w = g.local.w * m.scaleX(), h = g.local.h * k;
  Rect box{centre.x - w / 2, centre.y - h / 2, w, h};
  // The alignment is read as row times three plus column, so 5 means middle row, right side.
  int align = static_cast<int>(text.alignment) % 3;
  int row = static_cast<int>(text.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  // The key gathers what shapes the block's pixels, with lengths already scaled to the screen. The
  // shadow's offset stays out of it, being applied only when drawing.
  TextBlockKey key;
  key.text = text.text;
  key.size = std::max(4, static_cast<int>(std::lround(text.fontSize * k)));
  key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(w)) : 0;
  key.align = align;
  key.bold = text.bold;
  key.lineSpacingPercent = static_cast<int>(std::lround(text.lineSpacing * 100));
  // A thin outline is kept at one pixel at least, where rounding alone could lose it.
  key.outline =
      text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * k))) : 0;
  // The block is rendered in its colours; only the label's own fading is applied per draw.
  key.color = packColor(color.withAlpha(1));
  if (key.outline > 0) key.outlineColor = packColor(text.outlineColor);
  if (text.shadowOffset.x != 0 || text.shadowOffset.y != 0) {
    key.shadowColor = packColor(text.shadowColor);  // fully clear: none
  }
  if (text.shrinkToFit) {
    // The search for a fitting size goes no lower than a third of the wanted size, or 4: 30 may
    // fall to 10, but 9 only to 4.
    key.size = text_.fitSize(key, w, h, std::max(4, key.size / 3), frame_);
  }
  const TextBlock& b = text_.get(key, frame_);
  float bw = static_cast<float>(b.width), bh = static_cast<float>(b.height);
  float x = align == 0 ? box.x : align == 1 ? box.x + (box.w - bw) / 2 : box.x + box.w - bw;
  // y is the block's lower edge, measured upwards, so an upper label starts one block height below
  // the top of the box.
  float y = row == 0 ? box.y + box.h - bh : row == 1 ? box.y + (box.h - bh) / 2 : box.y;
  // Block and target sizes are equal, so whole-pixel positions keep the letters from being
  // resampled.
  x = std::round(x);
  y = std::round(y);
  const Color fade{1, 1, 1, color.a};
  Recti full{0, 0, b.width, b.height};
  // Outline textures are larger by outlinePx on each side, so their target grows by the same
  // amount to stay in line with the fill.
  Recti outlined{0, 0, b.width + 2 * b.outlinePx, b.height + 2 * b.outlinePx};
  const float o = static_cast<float>(b.outlinePx);
  // Shadow, outline and fill go from back to front. With an outline, the shadow texture has the
  // outlined size too.
  if (b.shadow) {
    Rect d = snapped({x + text.shadowOffset.x * k, y + text.shadowOffset.y * k, bw, bh});
    if (b.outlinePx > 0) {
      renderer_.drawTexture(b.shadow, outlined,
                            toTarget({d.x - o, d.y - o, bw + 2 * o, bh + 2 * o}), fade);
    } else {
      renderer_.drawTexture(b.shadow, full, toTarget(d), fade);
    }
  }
  if (b.outline) {
    renderer_.drawTexture(b.outline, outlined, toTarget({x - o, y - o, bw + 2 * o, bh + 2 * o}),
                          fade);
  }
  renderer_.drawTexture(b.fill, full, toTarget({x, y, bw, bh}), fade);
}

}  // namespace engine
