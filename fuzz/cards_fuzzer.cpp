// The card catalog loader (data/cards.json), as the game loads it and as tools load part of it.
#include "catalog_guard.h"
#include "core/card_catalog.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  fuzz::loadCatalog([&] { CardCatalog::fromJson(text, "cards.json", CatalogScope::Partial); });
  fuzz::loadCatalog([&] { CardCatalog::fromJson(text, "cards.json", CatalogScope::Complete); });
  return 0;
}
