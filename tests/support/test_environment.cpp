// Every test process runs without a screen or a sound device unless a test asks otherwise,
// and knows where the program under test was built.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef VELMORA_BINARY_PATH
    setenv("VELMORA_BINARY", VELMORA_BINARY_PATH, 0);
#endif
  }
};

const TestEnvironment kEnvironment;

}  // namespace
