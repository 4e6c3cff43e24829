// What is left of the battle, over the field: on an ordinary stage the enemies still to beat
// ("Enemies left: 3" over a bar of the share left), while a boss is on the field its name over
// its HP bar, and when the last boss falls a short moment before the reward panel: a sound,
// the boss tipping over and fading, and a banner. It only shows: the battle's outcome and its
// timing are the battle manager's.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"

class BattleGameManager;
class SeManager;
class Unit;
struct GameContext;

class BattleBars : public engine::Behaviour {
 public:
  /// How long the boss takes to tip over, and the banner stays; within the two seconds the
  /// battle waits before its reward panel.
  static constexpr float kFallSeconds = 1.2f;
  static constexpr float kBannerSeconds = 1.9f;

  BattleBars(GameContext& context, bool reducedMotion)
      : context_(&context), reducedMotion_(reducedMotion) {}
  engine::Ref<BattleGameManager> manager;
  engine::Ref<SeManager> sounds;
  /// The enemies-left panel (a "Label" text and a gauge "Gauge" among its children), the
  /// boss panel (a "Name" text and a gauge "Gauge") and the banner (a text); scene.
  engine::ObjectRef waveBar;
  engine::ObjectRef bossBar;
  engine::ObjectRef banner;
  std::string bossDefeatedSe = "boss_defeated";

  void update() override;
  /// The enemies-left count shown (-1: the panel is hidden).
  int enemiesLeftShown() const { return shownLeft_; }
  /// The boss named on its bar ("" while none is shown).
  const std::string& bossShown() const { return shownBoss_; }
  bool bossDefeated() const { return defeated_; }

 private:
  void showWave(const BattleGameManager& gm);
  void showBoss(const Unit* boss);
  void bossFalls();
  GameContext* context_;
  bool reducedMotion_;
  int shownLeft_ = -1;
  int mostLeft_ = 0;
  std::string shownBoss_;
  bool defeated_ = false;
  float bannerLeft_ = 0;
  // The last boss seen alive, as it looked: its picture, where and how large it stood.
  std::string bossPicture_;
  engine::Vec3 bossAt_;
  engine::Vec2 bossSize_{1, 1};
  bool bossMirrored_ = false;
  bool sawBoss_ = false;
};
