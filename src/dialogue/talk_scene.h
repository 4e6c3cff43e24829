// Builds the objects of a scene's dialogue: the speaker in the world, and on a canvas of its
// own the gray backdrop, the touch panel, the bubble with its line, the two answer buttons and
// the tutorial hand; the tutorial arrow stands in the world.
#pragma once

#include <string>

#include "dialogue/talk_manager.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Engine;
}

/// Where the dialogue stands in a scene and how it looks; positions of the canvas are in
/// canvas units of the 1280 x 1920 layout (origin bottom-left), the others in world units.
struct TalkSceneLayout {
  Chara chara = Chara::Sheep;
  /// Animation set the speaker starts with.
  std::string animationSet;
  /// The twin sister's and the origin's sets.
  std::string rabbitGirlAnimator = "rabbit_twin";
  std::string originAnimator = "origin";
  /// The speaker's resting world position and size.
  engine::Vec3 charPosition;
  engine::Vec2 charSize{3.1f, 3.1f};
  /// Shown before its first line (the shop keeper stands in the shop; the sheep appears).
  bool charShownAtStart = false;
  engine::Vec2 bubbleCenter;
  /// The canvas corner `bubbleCenter` counts from ({0, 0} bottom-left, {0, 1} top-left).
  engine::Vec2 bubbleAnchor{0, 0};
  engine::Vec2 bubbleSize{880, 330};
  /// Answer buttons: built when true, centred this far below the bubble's centre.
  bool withAnswers = false;
  float answersBelow = 300;
  /// The tutorial arrow and hand; the hand starts at `handStart` and rises 300 units.
  bool withPointers = false;
  engine::Vec2 handStart{640, 260};
  /// The gray backdrop of the first-death conversation.
  bool withGrayBackdrop = false;
  /// A showing line takes every tap (see TalkManager::holdsTaps).
  bool holdsTaps = true;
  /// Drawing and touch order of the dialogue's canvas: above the scene's interface, below
  /// the panels that open over a finished conversation (the game-over panel).
  int canvasOrder = 20;
};

/// The sheep over the battlefield, with answers, pointers and the backdrop.
TalkSceneLayout battleTalkLayout();
/// The shop keeper beside her counter.
TalkSceneLayout shopTalkLayout();

/// Creates the dialogue objects of `layout` and returns the TalkManager holding them; its
/// `energyGauge` and `enemyPos` are for the battle to set. Call while building the scene.
TalkManager& buildTalkObjects(engine::Engine& engine, GameContext& context,
                              const TalkSceneLayout& layout);
