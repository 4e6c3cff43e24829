// The hits on the hero: the current battle's last ones in a small ring (for the game-over
// recap), and the run's damage per attacker. A per-game engine system, so it outlives the
// battle scene and two games in one process keep their own.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "core/ids.h"
#include "engine/engine.h"

struct HeroHit {
  double time = 0;  ///< game seconds since the battle began
  /// The unit whose attack it was; CardId::Player when the hero paid it itself (a magic cost)
  /// or nothing is known.
  CardId attacker = CardId::Player;
  int damage = 0;
  bool backAttack = false;
  bool poison = false;
  int hpAfter = 0;
};

class HeroHitLog : public engine::System {
 public:
  static constexpr std::size_t kCapacity = 64;

  /// The log of `engine`, installed on first use. Install it before the engine runs
  /// (scenes::registerAll does): adding a system from inside a system's step is not allowed.
  static HeroHitLog& of(engine::Engine& engine);

  void afterUpdate(engine::Engine& engine) override;
  /// A new battle scene clears the ring.
  void beforeSceneUnload(engine::Engine&) override { clearBattle(); }

  /// A new run: the run's tallies start over too; `playedSeconds` carries a resumed run's time.
  void startRun(double playedSeconds = 0);
  /// The battle starts; `snapshot` is the run's text at that moment.
  void startBattle(std::string snapshot);
  void record(HeroHit hit);

  /// The battle's hits in the `seconds` before its last one, oldest first.
  std::vector<HeroHit> lastSeconds(double seconds) const;
  const HeroHit* lastHit() const;
  const std::string& battleSnapshot() const { return battleSnapshot_; }
  /// The run's damage per attacker (the hero's own costs left out).
  const std::map<CardId, int>& runDamage() const { return runDamage_; }
  /// The attacker that dealt the most damage this run; CardId::Player when none did.
  CardId topAttacker() const;
  /// Game seconds the run has been played (while a battle or shop runs).
  double runSeconds() const { return runSeconds_; }

 private:
  void clearBattle();
  std::array<HeroHit, kCapacity> ring_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  double battleTime_ = 0;
  std::string battleSnapshot_;
  std::map<CardId, int> runDamage_;
  double runSeconds_ = 0;
};
