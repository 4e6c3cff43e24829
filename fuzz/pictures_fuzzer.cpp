// The picture table loader (data/pictures.json): the table's parsing and checks, not the
// drawing, which needs the emoji font and is the same for every table.
#include <exception>
#include <new>

#include "engine/render/picture_table.h"
#include "fuzz_support.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::readPictureTable(fuzz::textOf(data, size), "pictures.json");
  } catch (const std::bad_alloc&) {
    fuzz::finding("out of memory");
  } catch (const std::exception&) {
    // A refused table; its message is checked by the loader's own tests.
  }
  return 0;
}
