/*
 * Builds two parts of the title: the decorative picture, which takes no touches, and the daily
 * bonus pop-up, which starts hidden. The picture is plain objects with endless tweens, and its
 * root goes back to the caller. The pop-up is split between a behaviour on its own object and a
 * separate canvas. The builder joins them by storing the ruby image, the text, the bonus button
 * and the pop-up root in the behaviour's fields, and the buttons call back into it.
 */
#include "scenes/title_panels.h"

#include "core/game_context.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui/back_key.h"
#include "screens/screen_widgets.h"
#include "screens/title_treasure_panel.h"

namespace scenes {

namespace {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;
using engine::Vec2;
using screen_widgets::button;
using screen_widgets::label;

// Moves `o` by `height` relative to where it stands, then back, without end. With 24 and 1.2 s the
// hero rises 24 units in 1.2 s and sinks again in the next 1.2 s, so one full swing takes 2.4 s.
// The position must be set before this is called, since the move starts from it.
void bob(engine::GameObject& o, float height, float seconds, float delay) {
  engine::doLocalMoveY(o, height, seconds)
      ->setRelative()
      .setEase(engine::Ease::InOutSine)
      .setLoops(-1, engine::LoopType::Yoyo)
      .setDelay(delay);
}

// Places a square picture around the parent's centre. It is no raycast target, so a tap on a
// figure is not caught by it.
ui::Image& picture(engine::GameObject& parent, const char* name, const std::string& pic,
                   Vec2 position, float size) {
  ui::Image& image = ui::createImage(parent, name, pic, anchor::kCenter, position, {size, size});
  image.raycastTarget = false;
  return image;
}

}  // namespace

engine::GameObject& buildTitleIllustration(const GameContext& context, engine::GameObject& canvas) {
  auto& root = canvas.engine().createObject("Illust", &canvas);
  ui::fillRect(root);
  ui::Image& glow = ui::createImage(root, "Glow", "", anchor::kCenter, {0, 330}, {1000, 1000});
  glow.setColor(Color::hex(0xFFE8A8, 0.16f));
  // Half of the 1000 unit side, which rounds the square into a disc.
  glow.cornerRadius = 500;
  glow.raycastTarget = false;

  ui::Text& title = label(root, "Name", "Velmora", 190, anchor::kTop, {0, -250}, {1200, 240},
                          Color::hex(0xFFD98A));
  title.bold = true;
  title.outlineWidth = 10;
  title.outlineColor = Color::hex(0x4A2A10);
  title.shadowOffset = {8, -10};
  title.raycastTarget = false;
  ui::Text& tagline =
      label(root, "Tagline", context.text("カードでつなぐ冒険の旅", "A journey told in cards"), 52,
            anchor::kTop, {0, -500}, {1100, 80}, Color::white());
  tagline.outlineWidth = 4;
  tagline.outlineColor = Color::hex(0x1E1A2E);
  tagline.raycastTarget = false;

  // Reduced motion: the figures stand still.
  const bool still = Settings::load(context.store).reducedMotion;
  // This local `bob` hides the function of the same name, so the calls below all pass the reduced
  // motion check. The qualified `scenes::bob` inside is needed to reach the function, as the plain
  // name would mean the lambda itself.
  auto bob = [still](engine::GameObject& o, float height, float seconds, float delay) {
    if (!still) scenes::bob(o, height, seconds, delay);
  };
  auto& hero = picture(root, "Hero", "hero", {0, 150}, 340).gameObject();
  bob(hero, 24, 1.2f, 0);
  auto& rabbit = picture(root, "Rabbit", "rabbit", {-390, 90}, 240).gameObject();
  bob(rabbit, 18, 1.5f, 0.4f);
  auto& sheep = picture(root, "Sheep", "sheep", {390, 110}, 260).gameObject();
  bob(sheep, 18, 1.7f, 0.8f);
  const struct {
    const char* pic;
    Vec2 at;
    float size;
  } cards[] = {{"card.Dog1", {-500, 600}, 150},
               {"card.Pheasant1", {500, 600}, 150},
               {"card.Monkey1", {-530, -140}, 140},
               {"treasure.Peach", {520, -140}, 130}};
  // Grows before each use, so the four pictures start after 0.3, 0.6, 0.9 and 1.2 seconds and
  // float out of step with each other.
  float delay = 0;
  for (const auto& c : cards) {
    auto& o = picture(root, "Float", c.pic, c.at, c.size).gameObject();
    bob(o, 30, 2.0f, delay += 0.3f);
  }
  return root;
}

TitleTreasurePanel& buildDailyBonus(engine::Engine& engine, GameContext& context,
                                    int sortingOrder) {
  auto& holder = engine.createObject("TitleTreasurePanel");
  auto& box = holder.addBehaviour<TitleTreasurePanel>(context);
  // The behaviour and the pop-up canvas are separate objects, so a button could outlive the
  // behaviour. Each action keeps this reference and does nothing once it is empty.
  engine::Ref<TitleTreasurePanel> ref(&box);

  auto& canvas = ui::createCanvas(engine, "DailyBonusCanvas", sortingOrder);
  auto& popUp = engine.createObject("RubyGetPanel", &canvas);
  ui::fillRect(popUp);
  screen_widgets::dim(popUp, "Dim", 0.6f);
  auto& panel = ui::createPanel(popUp, "Panel", anchor::kCenter, {0, 0}, {1000, 820}).gameObject();
  ui::Image& ruby = ui::createImage(panel, "Ruby", "ruby", anchor::kTop, {0, -40}, {200, 200});
  ruby.raycastTarget = false;
  box.rubyImage = ruby.gameObject();
  ui::Text& message = label(panel, "Message", "", 64, anchor::kCenter, {0, 90}, {900, 130});
  message.bold = true;
  box.panelText = message.gameObject();
  box.rubyBonusButton =
      button(
          panel, "AdBonus", context.text("広告を見てもう一度", "Watch an ad: once more"),
          anchor::kBottom, {0, 240}, {800, 150},
          [ref] {
            if (ref) ref->clickRubyBonusButton();
          },
          Color::hex(0xC2185B), "icon.ad")
          .gameObject();
  button(
      panel, "Close", context.text("閉じる", "Close"), anchor::kBottom, {0, 50}, {560, 150},
      [ref] {
        if (ref) ref->disablePanel();
      },
      palette::kSky, "icon.close")
      .gameObject()
      .addBehaviour<ui::BackKey>();
  // Hides the dimmed background and the panel together, because both are children of `popUp`. The
  // behaviour gets this same root, so switching that one object shows or hides the whole pop-up.
  popUp.setActive(false);
  box.rubyGetPanel = popUp;
  return box;
}

}  // namespace scenes
