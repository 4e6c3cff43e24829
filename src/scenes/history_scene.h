// The history and compendium scenes, the practice rematch of a run's last battle, and the
// title's buttons that lead to them and to today's daily run.
#pragma once

#include <string>

#include "core/history_table.h"
#include "scenes/practice_session.h"

struct GameContext;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

inline const std::string kCompendiumScene = "Compendium";
inline const std::string kPracticeScene = "Practice";

void buildHistoryScene(engine::Engine& engine, GameContext& context);
void buildCompendiumScene(engine::Engine& engine, GameContext& context);
/// The battle of the row's snapshot, labelled practice; its end leads back to the history.
void buildPracticeScene(engine::Engine& engine, GameContext& context);

/// Sets the run to the row's snapshot and loads the practice battle; false for a row without
/// a readable snapshot.
bool startPractice(engine::Engine& engine, GameContext& context, const HistoryRow& row);
/// Plays a run back from its action log. The one way "watch" goes.
void watchRecording(engine::Engine& engine, GameContext& context, const std::string& actionLog);

/// The title's history, compendium and daily-run buttons on `main`.
void addTitleHistoryButtons(GameContext& context, engine::GameObject& main);

}  // namespace scenes
