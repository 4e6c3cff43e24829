/*
 * Turns a change in the hero's hit counter into an arrow and a text that fade out again. update
 * compares the counter with the last one it saw and calls show for a hit from far enough away;
 * show places both parts once and restarts left_. The following updates only count left_ down and
 * adjust the alpha, so the placement is not worked out again until the next hit.
 */
#include "battle/hud/attacker_marker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "battle/field_view.h"
#include "battle/player_unit.h"
#include "core/card_catalog.h"
#include "core/game_context.h"
#include "engine/graphic.h"
#include "engine/ui/text.h"

namespace {
// The eight ways, anticlockwise from the right: (Japanese, English).
constexpr std::array<std::array<const char*, 2>, 8> kWays{{
    {"右から", "from the right"},
    {"右上から", "from the upper right"},
    {"上から", "from above"},
    {"左上から", "from the upper left"},
    {"左から", "from the left"},
    {"左下から", "from the lower left"},
    {"下から", "from below"},
    {"右下から", "from the lower right"},
}};

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
}  // namespace

std::string attackerWords(const GameContext& context, engine::Vec3 at, engine::Vec3 from,
                          CardId attacker) {
  const float angle = std::atan2(from.y - at.y, from.x - at.x) * kDegrees;
  // Adding 360 to negative angles makes the quotient run from 0 to 8. From -50 degrees: 310 / 45
  // is 6.9, rounded to 7, the lower right. From 350 degrees the rounding gives 8, which % 8 brings
  // back to 0, the right.
  const int way = static_cast<int>(std::lround((angle < 0 ? angle + 360 : angle) / 45)) % 8;
  const auto& pair = kWays[static_cast<size_t>(way)];
  const CardData* card = context.cards().getCardData(attacker);
  const std::string name = card ? card->getCardName(context.language) : std::string();
  if (context.language == Language::Japanese) return std::string(pair[0]) + " " + name;
  return std::string(pair[1]) + (name.empty() ? "" : ", " + name);
}

void AttackerMarker::update() {
  const PlayerUnit* h = hero.get();
  if (!h) return;
  const PlayerUnit::Hurt& hurt = h->lastHurt;
  const engine::Vec3 heroAt = h->gameObject().position();
  if (hurt.count != seenHits_) {
    // The count is taken over before the distance test, so a hit from close by is used up too and
    // cannot raise a marker later, when the hero has moved away from that point.
    seenHits_ = hurt.count;
    const engine::Vec3 d = hurt.from - heroAt;
    if (std::hypot(d.x, d.y) > kNearHero) show(heroAt, hurt.from, hurt.attacker);
  }
  if (left_ <= 0) return;
  left_ -= time().deltaTime;
  // Stays at 1 until the last kFadeSeconds, then falls in a straight line: with 0.2 seconds left
  // it is 0.5.
  const float alpha = std::clamp(left_ / kFadeSeconds, 0.f, 1.f);
  for (const engine::ObjectRef& part : {arrow, words}) {
    engine::GameObject* o = part.get();
    if (!o) continue;
    // Only the update in which the time runs out gets here with nothing left; later ones return
    // above, so the parts must be switched off now.
    if (left_ <= 0) {
      o->setActive(false);
      continue;
    }
    if (auto* g = o->getBehaviour<engine::Graphic>()) g->setColor(g->color().withAlpha(alpha));
  }
}

void AttackerMarker::show(engine::Vec3 heroAt, engine::Vec3 from, CardId attacker) {
  shownWords_ = attackerWords(*context_, heroAt, from, attacker);
  left_ = kShowSeconds;
  const engine::Vec3 d = from - heroAt;
  const float length = std::max(std::hypot(d.x, d.y), 0.001f);
  const engine::Vec3 way{d.x / length, d.y / length, 0};
  if (engine::GameObject* a = arrow.get()) {
    a->setPosition({heroAt.x + way.x * kArrowRadius, heroAt.y + way.y * kArrowRadius, 0});
    // Drawn pointing down (-90 degrees): turned to point along `way`.
    const float turn = std::atan2(way.y, way.x) * kDegrees + 90;
    // Keeps the angle within -180 to 180. An attacker on the left gives 180 + 90 = 270, which
    // becomes -90 and turns the downward arrow to the left.
    a->setLocalRotation(turn > 180 ? turn - 360 : turn);
    a->setActive(true);
  }
  engine::GameObject* w = words.get();
  engine::GameObject* canvas = canvasObject.get();
  if (w && canvas) {
    // Above the hero, clear of the hand below it.
    const engine::Vec2 at = field_view::worldToCanvas(*canvas, {heroAt.x, heroAt.y + 1.5f, 0});
    w->setLocalPosition({at.x, at.y, 0});
    if (auto* text = w->getBehaviour<engine::ui::Text>()) text->setText(shownWords_);
    w->setActive(true);
  }
  for (const engine::ObjectRef& part : {arrow, words}) {
    if (auto* g = part ? part->getBehaviour<engine::Graphic>() : nullptr) {
      g->setColor(g->color().withAlpha(1));
    }
  }
}
