// The treasure catalog loader (data/treasures.json), whole and partial.
#include "catalog_guard.h"
#include "core/treasure.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  fuzz::loadCatalog([&] { Treasure::fromJson(text, "treasures.json", CatalogScope::Partial); });
  fuzz::loadCatalog([&] { Treasure::fromJson(text, "treasures.json", CatalogScope::Complete); });
  return 0;
}
