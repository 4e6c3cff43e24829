/*
 * Reads the battle manager in each update and shows one of two displays. On an ordinary stage
 * showWave does the work and update ends there; in a boss battle the wave panel is hidden and the
 * first boss still standing goes to showBoss. Besides filling the bar, showBoss notes how the boss
 * looks and where it is, because bossFalls runs when there is no boss left to ask. The flags
 * sawBoss_ and defeated_ tie the two together, so that the fall follows a boss that was seen and
 * plays once.
 */
#include "battle/hud/battle_bars.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/battle_game_manager.h"
#include "battle/player_unit.h"
#include "battle/unit.h"
#include "core/game_context.h"
#include "engine/graphic.h"
#include "engine/render/sprite.h"
#include "engine/tween.h"
#include "engine/ui/gauge.h"
#include "engine/ui/text.h"
#include "presentation/se_manager.h"

namespace {
engine::ui::Text* textOf(engine::GameObject* panel, const char* child) {
  engine::GameObject* o = panel ? panel->findChild(child) : nullptr;
  return o ? o->getBehaviour<engine::ui::Text>() : nullptr;
}
engine::ui::Gauge* gaugeOf(engine::GameObject* panel) {
  engine::GameObject* o = panel ? panel->findChild("Gauge") : nullptr;
  return o ? o->getBehaviour<engine::ui::Gauge>() : nullptr;
}
void setShown(const engine::ObjectRef& ref, bool shown) {
  if (engine::GameObject* o = ref.get(); o && o->activeSelf() != shown) o->setActive(shown);
}
}  // namespace

void BattleBars::update() {
  const BattleGameManager* gm = manager.get();
  if (!gm) return;
  if (bannerLeft_ > 0) {
    bannerLeft_ -= time().deltaTime;
    if (bannerLeft_ <= 0) setShown(banner, false);
  }
  if (!gm->isBossBattle) {
    showWave(*gm);
    return;
  }
  setShown(waveBar, false);
  const Unit* boss = nullptr;
  for (const engine::ObjectRef& o : gm->bosses) {
    // A boss waiting to be destroyed already counts as gone, so the fall does not have to wait for
    // its removal.
    if (o && !o->destroyPending()) {
      boss = o->getBehaviour<Unit>();
      if (boss) break;
    }
  }
  showBoss(boss);
  const PlayerUnit* hero = gm->playerUnitControl.get();
  // Without sawBoss_ a boss battle whose boss has not appeared yet would count as won. The hero
  // must also be alive, so no victory is announced over a dead one.
  if (!boss && sawBoss_ && !defeated_ && hero && hero->hp > 0) bossFalls();
}

void BattleBars::showWave(const BattleGameManager& gm) {
  engine::GameObject* panel = waveBar.get();
  if (!panel) return;
  const int left = std::max(gm.remainEnemy, 0);
  // The full bar is the highest count seen so far, not a fixed total: after a peak of 10, 4 left
  // fill 0.4 of it. A count above the old peak raises the peak and fills the bar again.
  mostLeft_ = std::max(mostLeft_, left);
  // The count starts at -1, which the clamped value can never equal, so the first call fills the
  // panel even at zero enemies.
  if (left == shownLeft_) return;
  shownLeft_ = left;
  if (auto* text = textOf(panel, "Label")) {
    text->setText(context_->text("残りの敵 ", "Enemies left: ") + std::to_string(left));
  }
  if (auto* gauge = gaugeOf(panel)) {
    gauge->setValue(mostLeft_ > 0 ? static_cast<float>(left) / static_cast<float>(mostLeft_) : 0);
  }
  setShown(waveBar, true);
}

void BattleBars::showBoss(const Unit* boss) {
  engine::GameObject* panel = bossBar.get();
  if (!boss || !boss->unitData) {
    setShown(bossBar, false);
    shownBoss_.clear();
    return;
  }
  sawBoss_ = true;
  if (const engine::GameObject* sprite = boss->spriteObject.get()) {
    if (const auto* s = sprite->getBehaviour<engine::Sprite>()) {
      bossPicture_ = s->picture;
      bossSize_ = s->size;
    }
    bossAt_ = sprite->position();
    bossMirrored_ = sprite->localScale().x < 0;
  }
  if (!panel) return;
  const std::string& name = boss->card().getCardName(context_->language);
  if (name != shownBoss_) {
    shownBoss_ = name;
    if (auto* text = textOf(panel, "Name")) text->setText(name);
  }
  if (auto* gauge = gaugeOf(panel)) {
    const int most = boss->maxHp();
    gauge->setValue(most > 0 ? static_cast<float>(boss->hp) / static_cast<float>(most) : 0);
  }
  setShown(bossBar, true);
}

void BattleBars::bossFalls() {
  defeated_ = true;
  if (auto* se = sounds.get()) se->playOneShot(bossDefeatedSe);
  if (engine::GameObject* b = banner.get()) {
    if (auto* text = b->getBehaviour<engine::ui::Text>()) {
      text->setText(context_->text("ボス撃破!", "Boss defeated!"));
    }
    b->setActive(true);
    bannerLeft_ = kBannerSeconds;
    if (!reducedMotion_) {
      b->setLocalScale({0.6f, 0.6f, 1});
      engine::doScale(*b, 1.f, 0.25f)->setEase(engine::Ease::OutBack);
    }
  }
  // Without a remembered picture there is nothing to tip over, but the sound and the banner have
  // already been given.
  if (bossPicture_.empty()) return;
  // The boss tips over and fades where it fell (with reduced motion it only fades).
  engine::GameObject& fallen = engine().createObject("FallenBoss");
  fallen.setPosition(bossAt_);
  fallen.setLocalScale({bossMirrored_ ? -1.f : 1.f, 1, 1});
  auto& sprite = fallen.addBehaviour<engine::Sprite>();
  sprite.picture = bossPicture_;
  sprite.size = bossSize_;
  sprite.sortingOrder = 3;
  if (!reducedMotion_) {
    engine::GameObject* o = &fallen;
    // The turn takes 0.84 of the 1.2 seconds and speeds up as it goes; a mirrored boss tips the
    // other way. The fade below covers the second half, 0.6 to 1.2 seconds, so the sprite has
    // faded out when the object is destroyed.
    engine::doFloat(
        fallen, [o] { return o->localRotation(); }, [o](float d) { o->setLocalRotation(d); },
        bossMirrored_ ? -90.f : 90.f, kFallSeconds * 0.7f)
        ->setEase(engine::Ease::InQuad);
    engine::doLocalMoveY(fallen, -0.4f, kFallSeconds)->setRelative();
  }
  engine::doFade(sprite, 0, kFallSeconds * 0.5f)->setDelay(kFallSeconds * 0.5f);
  engine::ObjectRef ref(fallen);
  // The delayed call holds a reference that is checked first, since the object may be gone before
  // the time is up.
  engine().scheduler().delay(ref, kFallSeconds, [ref] {
    if (ref) ref->destroy();
  });
}
