// Chooses the battlefield's background by stage range.
#pragma once

#include <array>

#include "engine/object.h"

class RunState;

class GridControl : public engine::Behaviour {
 public:
  /// Shows the background of `run`'s stage when it starts.
  explicit GridControl(const RunState& run) : run_(run) {}

  /// Backgrounds of stages 1-10, 11-20 and 21-32; scene.
  std::array<engine::ObjectRef, 3> tileMaps;
  /// Background of stage 33 and above; scene.
  engine::ObjectRef universe;

  void start() override;
  /// The background shown at `stageNum`: 0 to 2 for tileMaps, 3 for universe.
  static int backgroundIndex(int stageNum);

 private:
  const RunState& run_;
};
