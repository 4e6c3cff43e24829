/*
 * Turns a battle's hit log into a short text and a bar chart of HP over time. build lays out the
 * area and returns its View, and show then fills it from a HeroHitLog, replacing what an earlier
 * call drew. show gets its text from lines and finds the objects to fill by the child names build
 * gave them, so those names must match in both.
 */
#include "screens/hit_recap.h"

#include <algorithm>

#include "battle/hero_hit_log.h"
#include "core/game_context.h"
#include "core/phrases.h"
#include "engine/ui/widgets.h"
#include "screens/screen_widgets.h"

namespace hit_recap {

namespace ui = engine::ui;
namespace anchor = ui::anchor;
namespace palette = ui::palette;
using engine::Color;

// Player gives an empty string, which lines words as the hero's own spell. An id without card data
// falls back to the id's own name.
std::string attackerName(CardId attacker, const GameContext& context) {
  if (attacker == CardId::Player) return "";
  const CardData* card = context.cards().getCardData(attacker);
  if (!card) return std::string(cardIdName(attacker));
  return context.text(card->cardName, card->cardNameEng);
}

std::vector<std::string> lines(const HeroHitLog& log, const GameContext& context) {
  std::vector<std::string> out;
  const HeroHit* last = log.lastHit();
  if (!last) {
    out.push_back(
        context.text("この戦いでは一度も攻撃を受けなかった。", "Nothing hit you in this battle."));
    return out;
  }
  const std::string who = attackerName(last->attacker, context);
  std::string blow;
  // Poison is tested first, so such a hit is worded as poison whoever its attacker is. The
  // from-behind note is added just for a named attacker.
  if (last->poison) {
    blow = context.text("とどめ: 毒 ", "Finished by poison: ") + std::to_string(last->damage);
  } else if (who.empty()) {
    blow = context.text("とどめ: 自分の技 ", "Finished by your own spell: ") +
           std::to_string(last->damage);
  } else {
    blow = context.text("とどめ: ", "Finished by ") + who + context.text(" ", ": ") +
           std::to_string(last->damage) + context.text("ダメージ", " damage");
    if (last->backAttack) blow += context.text("（背後から）", ", from behind");
  }
  out.push_back(blow);

  const auto window = log.lastSeconds(kWindowSeconds);
  int total = 0, behind = 0;
  for (const auto& h : window) {
    total += h.damage;
    if (h.backAttack) ++behind;
  }
  // The first hit's remaining HP plus its damage gives the HP before it: 12 left after a hit of 8
  // means 20. This needs at least one hit in the window. HP regained between hits is not shown, so
  // the damage total can exceed the drop.
  const int hpBefore = window.front().hpAfter + window.front().damage;
  const int hits = static_cast<int>(window.size());
  const std::string hitCount = context.language == Language::Japanese
                                   ? std::to_string(hits) + "回 "
                                   : phrases::count(hits, "hit", "hits") + ", ";
  // The 10 here and in build's axis label is written out, so a change of kWindowSeconds must
  // change those words too.
  std::string span = context.text("最後の10秒: ", "Last 10 s: ") + hitCount +
                     std::to_string(total) + context.text("ダメージ", " damage") + "  HP " +
                     std::to_string(hpBefore) + " → " + std::to_string(last->hpAfter);
  if (behind > 0) {
    span += context.text("（背後から", " (") + std::to_string(behind) +
            context.text("回）", " from behind)");
  }
  out.push_back(span);

  // Player means there is no enemy to name, and the line is left out. Any other id must be a key
  // of runDamage, as its entry is read directly.
  const CardId top = log.topAttacker();
  if (top != CardId::Player) {
    const auto it = log.runDamage().find(top);
    out.push_back(context.text("この冒険で一番の強敵: ", "Hurt you most this run: ") +
                  attackerName(top, context) + " (" + std::to_string(it->second) +
                  context.text("ダメージ)", " damage)"));
  }
  return out;
}

namespace {
constexpr float kChartHeight = 200;
constexpr float kChartWidth = 1040;
}  // namespace

void View::show(const HeroHitLog& log) {
  auto lineList = lines(log, context_);
  summary_.clear();
  for (const auto& l : lineList) summary_ += l + "\n";
  if (auto* words = gameObject().findChild("Words")) {
    if (auto* t = words->getBehaviour<ui::Text>()) t->setText(summary_);
  }
  engine::GameObject* chart = gameObject().findChild("Chart");
  if (!chart) return;
  // Old bars go before the empty check, so a log without hits leaves an empty chart.
  for (auto* c : chart->children()) c->destroy();
  const auto window = log.lastSeconds(kWindowSeconds);
  if (window.empty()) return;
  // The HP before the window's first hit sets the full bar height; at least 1, because it is a
  // divisor below.
  const int top = std::max(1, window.front().hpAfter + window.front().damage);
  const double end = window.back().time;
  const double begin = end - kWindowSeconds;
  // One bar per hit at its moment: the HP left after it, red when it came from behind.
  for (size_t i = 0; i < window.size(); ++i) {
    const HeroHit& h = window[i];
    // A hit 5 s before the last one lands at 5 / 10 * 1000 = 500. The last lands at 1000, and the
    // 40 held back leaves room for its bar, 28 wide.
    const float x = static_cast<float>((h.time - begin) / kWindowSeconds) * (kChartWidth - 40);
    // With top at 40 and 10 HP left the bar is 200 * 10 / 40 = 50 high. The floor of 6 keeps a hit
    // that left 0 HP visible.
    const float height = std::max(6.f, kChartHeight * static_cast<float>(h.hpAfter) / top);
    ui::Image& bar = ui::createImage(*chart, "Hit" + std::to_string(i), "", anchor::kBottomLeft,
                                     {x, 0}, {28, height});
    bar.setColor(h.backAttack ? palette::kDanger : palette::kSky);
    bar.raycastTarget = false;
    ui::Text& dmg =
        ui::createText(*chart, "Damage" + std::to_string(i), "-" + std::to_string(h.damage), 24,
                       anchor::kBottomLeft, {x - 16, height + 2}, {64, 30}, palette::kDanger);
    dmg.raycastTarget = false;
  }
}

View& build(GameContext& context, engine::GameObject& parent, engine::Vec2 position,
            engine::Vec2 size) {
  auto& area =
      ui::createPanel(parent, "Recap", anchor::kTop, position, size, Color::hex(0xF3E6D0), 24)
          .gameObject();
  auto& view = area.addBehaviour<View>(context);
  screen_widgets::label(area, "RecapTitle", context.text("何にやられた?", "What hit you"), 34,
                        anchor::kTop, {0, -10}, {600, 44}, palette::kAccentDark);
  ui::Text& words =
      screen_widgets::label(area, "Words", "", 36, anchor::kTopLeft, {30, -56}, {size.x - 60, 180});
  words.alignment = ui::TextAnchor::UpperLeft;
  words.lineSpacing = 1.1f;
  // The extra 40 above the tallest bar is for the damage number, which starts 2 over its bar and
  // is 30 high.
  auto& chart = ui::createImage(area, "Chart", "", anchor::kBottom, {0, 44},
                                {kChartWidth, kChartHeight + 40});
  // The time axis: the window's start on the left, the fall on the right.
  screen_widgets::label(area, "From", context.text("10秒前", "10 s before"), 24,
                        anchor::kBottomLeft, {40, 8}, {240, 34}, palette::kAccentDark)
      .alignment = ui::TextAnchor::MiddleLeft;
  screen_widgets::label(area, "To", context.text("力尽きた", "fall"), 24, anchor::kBottomRight,
                        {-40, 8}, {240, 34}, palette::kAccentDark)
      .alignment = ui::TextAnchor::MiddleRight;
  chart.setColor(Color::hex(0xE6D3B3));
  chart.raycastTarget = false;
  area.setActive(false);
  return view;
}

}  // namespace hit_recap
