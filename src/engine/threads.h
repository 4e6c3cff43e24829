// Whether this build can start threads of its own: a browser page built without them cannot,
// and then the work meant for a helper thread runs where it is asked for.
#pragma once

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
