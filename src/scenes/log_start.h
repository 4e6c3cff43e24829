// Where an action log begins and how a replay takes the game up from there: the profile and
// the stored numbers that shape play, and, for a log that begins with a run (or its resume),
// the random generator, the run in progress and the clocks as the run's first scene is built.
#pragma once

#include <string>

#include "play/action_log.h"

struct GameContext;
namespace engine {
class Engine;
}

namespace scenes {

/// The header of a log beginning now, with `scene` about to be built.
play::ActionLog logStart(engine::Engine& engine, GameContext& context, const std::string& scene,
                         play::LogStart begins);

/// Throws play::LogError, naming `name`, when what restoreLogStart would put back (the run's
/// or the generator's state) cannot be read; writes nothing, so a log is refused whole before
/// a replay changes any file.
void checkLogStart(const play::ActionLog& log, const std::string& name);

/// Puts a game whose first scene (the log's) is still to load where `log` began: the stored
/// profile, flags and numbers, and for a run's log its run, generator and clocks. A replayed
/// run retries no run of the folder's: the retry key is cleared, as a new run clears it.
/// Throws as checkLogStart does, before writing anything.
void restoreLogStart(engine::Engine& engine, GameContext& context, const play::ActionLog& log,
                     const std::string& name);

}  // namespace scenes
