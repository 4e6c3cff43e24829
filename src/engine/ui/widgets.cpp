/*
 * Builds ready-made interface objects in layers: the image builder makes an object under a parent,
 * places it and puts an Image on it, the panel builder styles that image, and the button and gauge
 * builders add child objects and a behaviour of their own to the same object. A new object comes
 * from its parent's engine, so a caller passes only the parent. Except for the canvas, what comes
 * back is the behaviour, and its object is reached through gameObject().
 */
#include "engine/ui/widgets.h"

#include <algorithm>

namespace engine::ui {

GameObject& createCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  auto& o = engine.createObject(name);
  o.addBehaviour<Canvas>().sortingOrder = sortingOrder;
  return o;
}

Image& createImage(GameObject& parent, const std::string& name, const std::string& picture,
                   Vec2 anchor, Vec2 position, Vec2 size) {
  auto& o = parent.engine().createObject(name, &parent);
  placeRect(o, anchor, position, size);
  auto& image = o.addBehaviour<Image>();
  image.picture = picture;
  // Only a real picture keeps its proportions; a plain colour has none to keep and takes the shape
  // of `size`.
  image.preserveAspect = !picture.empty();
  return image;
}

Image& createPanel(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill, float radius) {
  Image& image = createImage(parent, name, "", anchor, position, size);
  image.setColor(fill);
  image.cornerRadius = radius;
  image.outlineWidth = 6;
  image.outlineColor = palette::kPanelEdge;
  return image;
}

Text& createText(GameObject& parent, const std::string& name, const std::string& text,
                 float fontSize, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
  auto& o = parent.engine().createObject(name, &parent);
  placeRect(o, anchor, position, size);
  auto& label = o.addBehaviour<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.setColor(color);
  return label;
}

Button& createButton(GameObject& parent, const std::string& name, const std::string& label,
                     Vec2 anchor, Vec2 position, Vec2 size, std::function<void()> onClick,
                     Color fill, const std::string& icon) {
  // Half the height gives fully round ends up to the cap: a height of 60 gets radius 30, a height
  // of 120 gets 40.
  Image& face = createPanel(parent, name, anchor, position, size, fill, std::min(size.y / 2, 40.f));
  // Replaces the edge colour createPanel has just set; its outline width of 6 stays.
  face.outlineColor = Color::hex(0x3A2414);
  auto& o = face.gameObject();
  float textLeft = 16;
  if (!icon.empty()) {
    // With a height of 100 the icon is 70 square and its left edge sits at 23, since the anchor is
    // also the pivot. textLeft becomes 93, exactly the icon's right edge, so the label starts
    // where the icon ends.
    float s = size.y * 0.7f;
    createImage(o, "Icon", icon, anchor::kLeft, {size.y * 0.15f + 8, 0}, {s, s});
    textLeft = s + size.y * 0.15f + 8;
  }
  if (!label.empty()) {
    Text& t = createText(o, "Label", label, std::min(56.f, size.y * 0.42f), anchor::kCenter, {0, 0},
                         size);
    // Relies on createText having placed the object, as the pointer is used unchecked.
    auto* rt = t.gameObject().getBehaviour<RectTransform>();
    rt->stretch(textLeft, 6, 16, 6);
    t.setColor(Color::white());
    t.bold = true;
    t.outlineWidth = 3;
    t.outlineColor = Color::hex(0x3A2414, 0.85f);
    t.shrinkToFit = true;
    t.wrap = false;
  }
  auto& button = o.addBehaviour<Button>();
  button.targetGraphic = &face;
  // An empty std::function throws when called, so the default `onClick` is not registered.
  if (onClick) button.onClick.addListener(std::move(onClick));
  return button;
}

Gauge& createGauge(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                   Vec2 size, Color fill, float value) {
  Image& track = createImage(parent, name, "", anchor, position, size);
  track.setColor(Color::hex(0x2A2030, 0.85f));
  track.cornerRadius = size.y / 2;
  track.outlineWidth = 3;
  track.outlineColor = Color::hex(0x120C18);
  auto& o = track.gameObject();
  auto& fillPart = o.engine().createObject("Fill", &o);
  fillRect(fillPart, 4);
  auto& image = fillPart.addBehaviour<Image>();
  image.setColor(fill);
  // The radius shrinks by the same 4 as the inset, keeping both curves parallel: a height of 40
  // gives 20 for the track and 16 for the fill.
  image.cornerRadius = size.y / 2 - 4;
  image.raycastTarget = false;
  auto& gauge = o.addBehaviour<Gauge>();
  // Assigned before setValue, so the image is in place when the starting value arrives.
  gauge.fill = &image;
  gauge.setValue(value);
  return gauge;
}

}  // namespace engine::ui
