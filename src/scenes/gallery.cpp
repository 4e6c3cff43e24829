/*
 * Builds a scrolling page from a list of sections, the built-in table first and then those
 * registered on this engine. Each builder fills an area of fixed width and returns the height it
 * used, which moves a downward cursor and finally sets the content's height. The drag handler uses
 * that height as its scroll limit. Sections must be registered before build runs, because it
 * copies the list.
 */
#include "scenes/gallery.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/screen.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "scenes/gallery_services.h"
#include "scenes/gallery_sounds.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace scenes::gallery {
namespace {

// Every section, top to bottom. Add yours here.
std::vector<Section> builtInSections(GameContext& context) {
  return {
      {"Pictures", pictureSection},
      {"Backdrops and shapes", backdropSection},
      {"Text", textSection},
      {"Widgets", widgetSection},
      {"Animations", animationSection},
      {"Platform services", servicesSection},
      {"Music and sound effects",
       [&context](engine::GameObject& content, float width) {
         // A SectionBuilder receives just the area and width, so the context is captured here by
         // reference.
         return soundSection(content, width, context);
       }},
  };
}

// The sections other subsystems added to one engine's Gallery.
struct AddedSections : engine::System {
  std::vector<Section> sections;
};

// The list is created on first use and belongs to the engine, so two engines do not share
// sections.
std::vector<Section>& addedSections(engine::Engine& engine) {
  auto* added = engine.getSystem<AddedSections>();
  if (!added) added = &engine.addSystem(std::make_unique<AddedSections>());
  return added->sections;
}

constexpr float kMargin = 24;
constexpr float kTitleHeight = 34;

}  // namespace

void addSection(engine::Engine& engine, Section section) {
  auto& added = addedSections(engine);
  for (auto& s : added) {
    if (s.title == section.title) {
      // Overwriting in place keeps the section's position in the order.
      s = std::move(section);
      return;
    }
  }
  added.push_back(std::move(section));
}

// Searches the added list alone: built-in sections stay, and an unknown title changes nothing.
void removeSection(engine::Engine& engine, const std::string& title) {
  std::erase_if(addedSections(engine), [&](const Section& s) { return s.title == title; });
}

void build(engine::Engine& engine, GameContext& context) {
  auto& canvas = ui::createCanvas(engine, "GalleryCanvas");
  ui::Image& backdrop =
      ui::createImage(canvas, "Backdrop", "", ui::anchor::kCenter, {0, 0}, {0, 0});
  ui::fillRect(backdrop.gameObject());
  backdrop.setColor(Color::hex(0x1E1A2E));

  auto& viewport = engine.createObject("Viewport", &canvas);
  ui::fillRect(viewport);
  auto& content = engine.createObject("Content", &viewport);
  auto& crt = ui::placeRect(content, ui::anchor::kTop, {0, 0}, {1280, 0});
  crt.pivot = {0.5f, 1};

  const float width = 1280 - 2 * kMargin;
  float y = -12;
  std::vector<Section> all = builtInSections(context);
  const auto& added = addedSections(engine);
  all.insert(all.end(), added.begin(), added.end());
  for (const Section& section : all) {
    ui::Text& title =
        ui::createText(content, section.title + " title", section.title, 26, ui::anchor::kTopLeft,
                       {kMargin, y}, {width, kTitleHeight}, Color::hex(0xFFD98A));
    title.bold = true;
    title.alignment = ui::TextAnchor::MiddleLeft;
    title.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
    y -= kTitleHeight;
    auto& area = engine.createObject(section.title, &content);
    auto& art = ui::placeRect(area, ui::anchor::kTopLeft, {kMargin, y}, {width, 0});
    art.pivot = {0, 1};
    // The height is known only after building, so the area starts at 0 and is corrected here. The
    // first area starts at -12 - 34 = -46; if it uses 248, the next title goes at -300.
    float used = section.build(area, width);
    art.sizeDelta.y = used;
    y -= used + 6;
  }
  crt.sizeDelta.y = -y;

  // Drag anywhere to scroll; buttons keep their taps.
  auto& scroll = backdrop.gameObject().addBehaviour<ui::EventTrigger>();
  // The handler holds a reference it can test, since the content may be gone when a drag arrives.
  engine::ObjectRef contentRef = content;
  auto drag = [contentRef](ui::PointerEventData& ev) {
    auto* o = contentRef.get();
    auto* rt = o ? o->getBehaviour<ui::RectTransform>() : nullptr;
    auto* c = o ? ui::canvasOf(*o) : nullptr;
    if (!rt || !c) return;
    float k = c->scaleFactor();
    // Content 2500 high on a 1920 canvas can scroll 580. Shorter content gives 0, which pins it
    // and keeps the clamp's bounds in order.
    float overflow = std::max(0.f, rt->sizeDelta.y - c->size().y);
    Vec2 p = rt->anchoredPosition();
    // Pointer movement is divided by the canvas scale to turn it into canvas units.
    p.y = std::clamp(p.y + ev.delta.y / k, 0.f, overflow);
    rt->setAnchoredPosition(p);
  };
  scroll.drag = drag;
  // Content children without handlers pass their drags up to the viewport.
  viewport.addBehaviour<ui::EventTrigger>().drag = drag;
}

}  // namespace scenes::gallery
