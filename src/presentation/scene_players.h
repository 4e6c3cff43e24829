// The players every scene shares: its effect player and its fade cover, handed to the engine
// by the scene's builder as it makes them, and the music that plays across scene loads. The
// screens, talks and flow built after them reach them here, never by searching the scene.
#pragma once

#include "engine/engine.h"
#include "engine/object.h"

class BgmManager;
class FadePanel;
class SeManager;

struct ScenePlayers : engine::System {
  /// This scene's effect player and fade cover (empty in a scene without them, and once the
  /// scene is gone).
  engine::Ref<SeManager> effects;
  engine::Ref<FadePanel> fade;

  /// The players of `engine`, installed on first use.
  static ScenePlayers& of(engine::Engine& engine);
  /// The music object that plays: the one kept from earlier scenes, else this scene's.
  static BgmManager* music(engine::Engine& engine);
};
