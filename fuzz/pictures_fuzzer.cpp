// The picture table loader (data/pictures.json): the table's parsing and layout, not the
// drawing, which needs the emoji font and is the same for every table.
#include <exception>
#include <new>

#include "engine/platform/emoji_atlas.h"
#include "fuzz_support.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::platform::atlasLayout(fuzz::textOf(data, size));
  } catch (const std::bad_alloc&) {
    fuzz::finding("out of memory");
  } catch (const std::exception&) {
    // A refused table; its message is checked by the loader's own tests.
  }
  return 0;
}
