/*
 * Fills the Gallery's built-in sections with sample objects. Two small helpers pin a text or
 * picture by its top-left corner, and the section functions place their samples with them or with
 * the widget factories, x growing rightwards and y going negative downwards. Each section returns
 * a height, fixed for the hand-placed ones and computed from the row count for the pictures.
 * Sections share no state. In the animation section, a small behaviour keeps running after the
 * build and replays the motions that do not loop by themselves.
 */
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "engine/ui/widgets.h"
#include "presentation/card_frame.h"
#include "presentation/motions.h"
#include "scenes/gallery.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

namespace scenes::gallery {
namespace {

// The pivot becomes {0, 1} so that `pos` names the box's top-left corner, matching the top-left
// anchor. With wrapping off and shrinking on, a long name gets smaller instead of spilling onto a
// second line.
ui::Text& caption(engine::GameObject& parent, const std::string& text, Vec2 pos, Vec2 size,
                  float fontSize = 16) {
  ui::Text& t = ui::createText(parent, "Caption", text, fontSize, ui::anchor::kTopLeft, pos, size,
                               Color::hex(0xE8E4F4));
  t.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  t.wrap = false;
  t.shrinkToFit = true;
  return t;
}

// Sets the same top-left pivot as caption(). An empty `picture` is accepted; callers use that for
// plain panels which they colour and round afterwards.
ui::Image& topLeftImage(engine::GameObject& parent, const std::string& name,
                        const std::string& picture, Vec2 pos, Vec2 size) {
  ui::Image& i = ui::createImage(parent, name, picture, ui::anchor::kTopLeft, pos, size);
  i.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  return i;
}

// Replays a one-shot every couple of seconds so the gallery shows it.
class RepeatOneShot : public engine::Behaviour {
 public:
  // "dead" toggles a flag on the animator; other names are passed to playOnce().
  std::string state;
  void update() override {
    waited_ += time().deltaTime;
    // The first replay also waits the full 1.6 seconds, since the count starts at zero.
    if (waited_ < 1.6f) return;
    waited_ = 0;
    // Looked up on this same object, so the behaviour must sit beside the Animator. Without one,
    // the turn is skipped and tried again 1.6 seconds later.
    auto* a = gameObject().getBehaviour<engine::Animator>();
    if (!a) return;
    if (state == "dead") {
      // Death is a held state, so the flag flips at each turn: 1.6 seconds dead, 1.6 seconds
      // alive, a 3.2 second cycle.
      a->setBool("isDead", !a->getBool("isDead"));
    } else {
      a->playOnce(state);
    }
  }

 private:
  float waited_ = 0;
};

}  // namespace

float animationSection(engine::GameObject& content, float width) {
  // Read by set index in step with animationSets(), so a set added there needs a picture here; six
  // entries serve at most six sets.
  const char* pictures[] = {"card.Dog1",    "card.Pheasant2", "card.Burning1",
                            "treasure_box", "card.PigBoss2",  "hero"};
  const char* states[] = {"walk", "attack", "hurt", "dead"};
  const auto& sets = motions::animationSets();
  const float cellW = width / static_cast<float>(sets.size());
  for (size_t i = 0; i < sets.size(); ++i) {
    float x = static_cast<float>(i) * cellW;
    caption(content, sets[i], {x + 8, 0}, {cellW - 16, 24}, 20);
    for (int k = 0; k < 4; ++k) {
      // The four states form a two by two block. For k = 3 the column is 1 and the row is 1,
      // giving cy = -26 - 88 = -114; with the holder's 86 units the block ends at -200, inside the
      // returned 202.
      float cx = x + 8 + static_cast<float>(k % 2) * (cellW / 2);
      float cy = -26 - static_cast<float>(k / 2) * 88;
      auto& holder = content.engine().createObject(sets[i] + "." + states[k], &content);
      auto& rt = ui::placeRect(holder, ui::anchor::kTopLeft, {cx, cy}, {cellW / 2 - 16, 86});
      rt.pivot = {0, 1};
      ui::Image& body =
          ui::createImage(holder, "Body", pictures[i], ui::anchor::kCenter, {0, 8}, {60, 60});
      body.raycastTarget = false;
      auto& animator = holder.addBehaviour<engine::Animator>(motions::game());
      animator.animationSet = sets[i];
      animator.offsetScale = 60;
      // The animator sits on the holder, where RepeatOneShot finds it, but targets the body, so
      // the caption beside it is not what gets animated.
      animator.target = body.gameObject();
      // Walking needs a single start; the other three states are left to the timer.
      if (k == 0) {
        animator.play("walk");
      } else {
        holder.addBehaviour<RepeatOneShot>().state = states[k];
      }
      caption(holder, states[k], {0, -70}, {cellW / 2 - 16, 16}, 14);
    }
  }
  return 202;
}

float pictureSection(engine::GameObject& content, float width) {
  const engine::Pictures* pictures = engine::Pictures::of(content.engine());
  std::vector<std::string> names;
  if (pictures) {
    for (auto& n : pictures->names()) {
      // rfind(prefix, 0) matches only at position 0, so it tests how the name starts. Shapes and
      // backdrops have their own section.
      if (n.rfind("shape.", 0) != 0 && n.rfind("bg.", 0) != 0) names.push_back(n);
    }
  }
  const int columns = 16;
  const float cellW = width / columns, cellH = 72, icon = 52;
  for (size_t i = 0; i < names.size(); ++i) {
    float x = static_cast<float>(i % columns) * cellW;
    // Integer division picks the row: i = 17 gives column 1, row 1 and y = -72. The cast comes
    // before the minus because negating an unsigned value would wrap.
    float y = -static_cast<float>(i / columns) * cellH;
    ui::Image& tile = topLeftImage(content, names[i], "", {x + 2, y}, {cellW - 4, cellH - 4});
    tile.setColor(Color::hex(0x2C2742));
    tile.cornerRadius = 10;
    topLeftImage(tile.gameObject(), "Picture", names[i], {(cellW - 4 - icon) / 2, -2},
                 {icon, icon});
    // Family prefixes are dropped from the caption; the section order keeps them grouped.
    std::string label = names[i];
    // Turns "card.Dog1" into "Dog1"; the object itself keeps the full name.
    for (const char* prefix : {"card.", "treasure."}) {
      if (label.rfind(prefix, 0) == 0) label = label.substr(std::string(prefix).size());
    }
    caption(tile.gameObject(), label, {3, -icon - 2}, {cellW - 10, 16}, 14);
  }
  // Rounds up to whole rows: 16 names give 1 row, 17 give 2 and a height of 144. Without a picture
  // registry the list is empty and the height is 0.
  return static_cast<float>((names.size() + columns - 1) / columns) * cellH;
}

float backdropSection(engine::GameObject& content, float) {
  const char* backdrops[] = {"bg.field1", "bg.field2", "bg.field3", "bg.universe"};
  float x = 0;
  for (const char* b : backdrops) {
    topLeftImage(content, b, b, {x, 0}, {84, 126});
    caption(content, b, {x, -128}, {84, 18});
    x += 96;
  }
  const char* shapes[] = {"shape.round", "shape.disc", "shape.glow", "shape.white"};
  // Continues from the x the backdrops left: four steps of 96 put the first shape at 384.
  for (const char* s : shapes) {
    ui::Image& i = topLeftImage(content, s, s, {x, -16}, {80, 80});
    i.setColor(Color::hex(0x9AD0FF));
    caption(content, s, {x, -100}, {88, 18});
    x += 100;
  }
  return 148;
}

float textSection(engine::GameObject& content, float width) {
  // Leaves a 20-unit gap between the two boxes: a width of 1000 gives 490 each, the second
  // starting at 510.
  const float half = (width - 20) / 2;
  // Returns the panel's object so that texts become its children and are placed relative to it.
  auto box = [&](const std::string& name, Vec2 pos, Vec2 size) -> engine::GameObject& {
    ui::Image& panel = topLeftImage(content, name, "", pos, size);
    panel.setColor(Color::hex(0xFFF8EC));
    panel.cornerRadius = 16;
    return panel.gameObject();
  };
  auto& en = box("English", {0, 0}, {half, 140});
  ui::Text& t1 = ui::createText(en, "Text",
                                "Drag a card onto the field to summon allies. Energy fills over "
                                "time; stronger cards cost more.\nA new line starts here.",
                                24, ui::anchor::kCenter, {0, 0}, {half - 30, 124});
  t1.alignment = ui::TextAnchor::UpperLeft;
  t1.shrinkToFit = true;
  auto& jp = box("Japanese", {half + 20, 0}, {half, 140});
  ui::Text& t2 = ui::createText(jp, "Text",
                                "カードをフィールドにドラッグして仲間を呼ぼう。エナジーは時間で"
                                "たまり、強いカードほどコストが高い。\n改行もできます。",
                                24, ui::anchor::kCenter, {0, 0}, {half - 30, 124});
  t2.alignment = ui::TextAnchor::UpperLeft;
  t2.shrinkToFit = true;

  // Starts 10 units below the 140-unit boxes and ends at -230, the returned height.
  auto& styles = box("Styles", {0, -150}, {width, 80});
  // Replaces the cream colour that box() has just set, giving the white and yellow samples a
  // darker ground.
  styles.getBehaviour<ui::Image>()->setColor(Color::hex(0x5C8FD6));
  ui::Text& outline = ui::createText(styles, "Outline", "Outline 縁取り", 40, ui::anchor::kLeft,
                                     {30, 0}, {380, 76}, Color::white());
  outline.outlineWidth = 4;
  outline.outlineColor = Color::hex(0x1A2A50);
  outline.bold = true;
  ui::Text& shadow = ui::createText(styles, "Shadow", "Shadow 影付き", 40, ui::anchor::kCenter,
                                    {0, 0}, {380, 76}, Color::hex(0xFFE07A));
  shadow.shadowOffset = {4, -4};
  shadow.shadowColor = Color::hex(0x000000, 0.7f);
  shadow.bold = true;
  ui::Text& right = ui::createText(styles, "Right", "右寄せ Right", 36, ui::anchor::kRight,
                                   {-30, 0}, {360, 90}, Color::white());
  right.alignment = ui::TextAnchor::LowerRight;
  return 230;
}

float widgetSection(engine::GameObject& content, float) {
  // Buttons come from their factory without the top-left pivot this layout counts on, so it is set
  // afterwards, as for the gauges, panel and cards below.
  auto place = [](ui::Button& b) {
    b.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  };
  ui::Button& play = ui::createButton(content, "PlayButton", "Start スタート", ui::anchor::kTopLeft,
                                      {0, 0}, {300, 120}, {}, ui::palette::kAccent, "icon.play");
  place(play);
  ui::Button& off = ui::createButton(content, "DisabledButton", "Locked", ui::anchor::kTopLeft,
                                     {0, -128}, {300, 120}, {}, ui::palette::kSky, "icon.lock");
  off.interactable = false;
  place(off);
  ui::Button& share = ui::createButton(content, "IconButton", "", ui::anchor::kTopLeft, {316, 0},
                                       {120, 120}, {}, ui::palette::kGood, "icon.share");
  place(share);
  ui::Button& close =
      ui::createButton(content, "CloseButton", "", ui::anchor::kTopLeft, {316, -128}, {120, 120},
                       {}, ui::palette::kDanger, "icon.close");
  place(close);
  // These two buttons have no label, so their icon is moved to the middle. Anchors, pivot and
  // position must change together: a zero position centres the icon only when the other three are
  // at one half. A button lacking the child or its rect is left as it is.
  for (auto* b : {&share, &close}) {
    auto* icon = b->gameObject().findChild("Icon");
    if (auto* rt = icon ? icon->getBehaviour<ui::RectTransform>() : nullptr) {
      rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
      rt->setAnchoredPosition({0, 0});
    }
  }
  ui::Gauge& hp = ui::createGauge(content, "HpGauge", ui::anchor::kTopLeft, {460, -10}, {300, 44},
                                  ui::palette::kGood, 0.75f);
  hp.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  ui::Gauge& energy = ui::createGauge(content, "EnergyGauge", ui::anchor::kTopLeft, {460, -70},
                                      {300, 44}, ui::palette::kSky, 0.3f);
  energy.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  ui::Image& panel =
      ui::createPanel(content, "Panel", ui::anchor::kTopLeft, {460, -130}, {300, 126});
  panel.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  // The same picture appears twice, greyed and plain, for comparison.
  ui::Image& grey = ui::createImage(panel.gameObject(), "GreyTreasure", "treasure.Peach",
                                    ui::anchor::kLeft, {30, 0}, {96, 96});
  grey.grey = true;
  ui::createImage(panel.gameObject(), "Treasure", "treasure.Peach", ui::anchor::kRight, {-30, 0},
                  {96, 96});

  struct Sample {
    const char* picture;
    int type, rank, cost;
    const char* name;
  };
  // Type and rank vary from card to card, so the four frames show types 0 to 3 and ranks 0 to 3.
  const Sample cards[] = {{"card.Dog2", 0, 1, 3, "Dog"},
                          {"card.Chick3", 1, 2, 4, "Chick"},
                          {"card.Pheasant1", 2, 0, 2, "Pheasant"},
                          {"card.Burning4", 3, 3, 6, "Burning"}};
  float x = 790;
  for (const auto& c : cards) {
    CardFrame& frame = createCardFrame(content, c.name, ui::anchor::kTopLeft, {x, 0}, {102, 140});
    frame.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
    frame.setCard(c.picture, c.type, c.rank, c.cost, c.name);
    // A 102-unit card plus an 8-unit gap.
    x += 110;
  }
  // Shows type 4, which the row above leaves out, placed under the first card with a 10-unit gap.
  CardFrame& big =
      createCardFrame(content, "ToolCard", ui::anchor::kTopLeft, {790, -150}, {102, 140});
  big.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  big.setCard("tool.heal", 4, 0, -1, "Heal 回復");
  return 248;
}

}  // namespace scenes::gallery
