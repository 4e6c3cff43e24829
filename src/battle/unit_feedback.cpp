// What a hit shows and sounds: the flash on the struck unit and the cue of a good match-up.
#include "battle/battle_effects.h"
#include "battle/field_view.h"
#include "battle/floating_texts.h"
#include "battle/hud/battle_pictures.h"
#include "battle/unit.h"
#include "core/game_context.h"

// Called before the chest is destroyed, because the words are placed from its position.
void Unit::sayChestEscaped() {
  engine::GameObject* canvas = canvasObject.get();
  if (!canvas) return;
  const engine::Vec3 p = gameObject().position();
  FloatingTexts::of(*canvas).popCue(field_view::worldToCanvas(*canvas, p),
                                    context->text("宝箱が逃げた!", "The chest got away!"));
}

// The flash comes with every hit above 0, while words and sound need a shot at a flyer, a back
// attack or both. Without a canvas the sound is skipped along with the words.
void Unit::showHitFeedback(int val, bool flyingShot, bool backAttack) {
  if (val <= 0) return;
  if (spriteObject) {
    // The colour follows the side of the unit that was struck, not the attacker's.
    battle_effects::flashHit(*spriteObject.get(),
                             isFriend ? battle_pictures::kFriendSide : battle_pictures::kFoeSide);
  }
  if (!flyingShot && !backAttack) return;
  engine::GameObject* canvas = canvasObject.get();
  if (!canvas) return;
  const std::string words = flyingShot && backAttack
                                ? context->text("背後から効果大!", "Effective back attack!")
                                : (flyingShot ? context->text("効果大!", "Effective!")
                                              : context->text("背後から!", "Back attack!"));
  const engine::Vec3 p = gameObject().position();
  // Raised 0.7 world units above the unit's position: a unit at y 2 gets its words at 2.7.
  FloatingTexts::of(*canvas).popCue(field_view::worldToCanvas(*canvas, {p.x, p.y + 0.7f, 0}),
                                    words);
  playSe("good_hit");
}
