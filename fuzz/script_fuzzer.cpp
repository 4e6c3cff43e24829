// The talk script loader (data/script.json), as the game loads it and as tools load part of it.
#include "catalog_guard.h"
#include "core/talk_script.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::textOf(data, size);
  fuzz::loadCatalog([&] { TalkScript::fromText(text, "script.json", CatalogScope::Partial); });
  fuzz::loadCatalog([&] { TalkScript::fromText(text, "script.json", CatalogScope::Complete); });
  return 0;
}
