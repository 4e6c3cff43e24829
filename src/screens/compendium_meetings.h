// What the player meets in a run for the compendium: the units on the field (both sides), the
// cards and treasures offered as rewards or in a shop, and what the run owns. Gathered every
// few frames and stored once per scene change, so the store is not written every frame.
#pragma once

#include <set>

#include "core/ids.h"
#include "engine/engine.h"

struct GameContext;

class CompendiumMeetings : public engine::System {
 public:
  /// Frames between two looks at the scene.
  static constexpr long kInterval = 15;

  explicit CompendiumMeetings(GameContext& context) : context_(context) {}
  /// Installs the system on `engine` (before it runs).
  static CompendiumMeetings& install(engine::Engine& engine, GameContext& context);

  void afterUpdate(engine::Engine& engine) override;
  void beforeSceneUnload(engine::Engine& engine) override;
  /// Looks at the scene now.
  void gather(engine::Engine& engine);
  /// Stores what was met since the last flush.
  void flush();

 private:
  GameContext& context_;
  std::set<CardId> cards_;
  std::set<TreasureId> treasures_;
};
