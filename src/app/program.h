// The whole program: parse the command line, start the game, run it.
#pragma once

namespace app {

/// Returns the exit code: 0, 1 when the game could not start, 2 for a bad command line.
int runProgram(int argc, char** argv);

}  // namespace app
