// The Hard ladder's loader (data/ladder.json), as the game loads it.
#include "catalog_guard.h"
#include "core/ladder.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  fuzz::loadCatalog([&] { Ladder::fromText(text, "ladder.json"); });
  return 0;
}
