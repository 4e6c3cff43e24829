/*
 * Builds a card's widgets once and fills them in later. createCardFrame() lays out the panel,
 * picture, name, stars and cost bubble and stores a reference to each in the CardFrame; setCard()
 * then changes only colours, texts, pictures and visibility through those references, so one frame
 * can be reused for different cards. Each reference is tested before use, so a frame lacking some
 * parts still works.
 */
#include "presentation/card_frame.h"

#include <algorithm>

#include "engine/ui/widgets.h"

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

Color cardTypeColor(int type) {
  switch (type) {
    case 0:
      return Color::hex(0xD9643A);  // fighters: ember
    case 1:
      return Color::hex(0x4CA65A);  // shooters: leaf
    case 2:
      return Color::hex(0x3E8EDE);  // flyers: sky
    case 3:
      return Color::hex(0x9B59D0);  // magic: violet
    default:
      return Color::hex(0x8A8F98);  // tools: steel
  }
}

void CardFrame::setCard(const std::string& picture, int type, int rank, int cost,
                        const std::string& name) {
  Color c = cardTypeColor(type);
  if (frame) frame->setColor(c);
  // The inner panel takes the same hue, moved 78% of the way to white.
  if (inner) inner->setColor(lerp(c, Color::white(), 0.78f));
  if (art) art->setPicture(picture);
  if (costBubble) costBubble->gameObject().setActive(cost >= 0);
  // A negative cost hides the bubble; its label is still held at 0 or above.
  if (costLabel) costLabel->setText(std::to_string(std::max(0, cost)));
  if (nameLabel) nameLabel->setText(name);
  for (size_t i = 0; i < stars.size(); ++i) {
    // Rank counts from 0, so rank 0 shows one star and rank 3 all four.
    if (stars[i]) stars[i]->gameObject().setActive(static_cast<int>(i) <= rank);
  }
}

CardFrame& createCardFrame(engine::GameObject& parent, const std::string& name, Vec2 anchor,
                           Vec2 position, Vec2 size) {
  // Lengths below scale with the width: at 110 wide k is 0.5, so the corner radius is 13 and the
  // outline 2.5.
  const float k = size.x / 220.f;  // drawn for 220 x 300, scaled
  ui::Image& frame =
      ui::createPanel(parent, name, anchor, position, size, cardTypeColor(0), 26 * k);
  frame.outlineWidth = 5 * k;
  frame.outlineColor = Color::hex(0x2A1A10);
  auto& root = frame.gameObject();
  auto& card = root.addBehaviour<CardFrame>();
  card.frame = &frame;

  ui::Image& inner = ui::createImage(root, "Inner", "", ui::anchor::kTop, {0, -14 * k},
                                     {size.x - 28 * k, size.y * 0.62f});
  inner.cornerRadius = 18 * k;
  // The decorative images ignore touches, so they do not block the frame beneath them.
  inner.raycastTarget = false;
  card.inner = &inner;
  // A square sized from the card's width alone, 154 units on a 220-wide card, centred in the inner
  // panel.
  ui::Image& art = ui::createImage(inner.gameObject(), "Art", "", ui::anchor::kCenter, {0, 0},
                                   {size.x * 0.7f, size.x * 0.7f});
  art.raycastTarget = false;
  card.art = &art;

  ui::Text& label = ui::createText(root, "Name", "", 26 * k, ui::anchor::kBottom, {0, 40 * k},
                                   {size.x - 20 * k, 60 * k}, Color::white());
  label.bold = true;
  label.outlineWidth = 2.5f * k;
  label.outlineColor = Color::hex(0x2A1A10, 0.9f);
  label.shrinkToFit = true;
  label.wrap = false;
  card.nameLabel = &label;

  const float star = 30 * k;
  // The offsets -1.5, -0.5, 0.5 and 1.5 centre the row: at full scale the stars sit at -45, -15,
  // 15 and 45. They are stored left to right, the order in which setCard() lights them.
  for (int i = 0; i < 4; ++i) {
    ui::Image& s =
        ui::createImage(root, "Star" + std::to_string(i + 1), "icon.star", ui::anchor::kBottom,
                        {(static_cast<float>(i) - 1.5f) * star, 10 * k}, {star, star});
    s.raycastTarget = false;
    card.stars.emplace_back(&s);
  }

  ui::Image& bubble = ui::createImage(root, "Cost", "shape.disc", ui::anchor::kTopLeft,
                                      {-10 * k, 10 * k}, {70 * k, 70 * k});
  bubble.setColor(Color::hex(0x2B6FD6));
  bubble.raycastTarget = false;
  // With the pivot at its top-left corner, the bubble sticks out 10 scaled units beyond the card's
  // left and top edges.
  bubble.gameObject().getBehaviour<ui::RectTransform>()->pivot = {0, 1};
  card.costBubble = &bubble;
  ui::Text& cost = ui::createText(bubble.gameObject(), "Value", "0", 40 * k, ui::anchor::kCenter,
                                  {0, 0}, {70 * k, 70 * k}, Color::white());
  cost.bold = true;
  cost.outlineWidth = 2.5f * k;
  cost.outlineColor = Color::hex(0x0A2050);
  card.costLabel = &cost;
  return card;
}
