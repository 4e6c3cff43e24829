// Runs one catalog load on fuzzed text: refusing it is fine, any other way out is a finding.
#pragma once

#include <cstdlib>
#include <exception>
#include <new>

#include "core/catalog_error.h"
#include "fuzz_support.h"

namespace fuzz {

/// A catalog loader promises CatalogError (file, record and field named) for every bad file;
/// a parser's own exception escaping it is a finding too, unless VELMORA_FUZZ_CRASHES_ONLY is
/// set (to hunt crashes while such a finding is still open).
template <class Load>
void loadCatalog(Load load) {
  static const bool crashesOnly = std::getenv("VELMORA_FUZZ_CRASHES_ONLY") != nullptr;
  try {
    load();
  } catch (const CatalogError&) {
  } catch (const std::bad_alloc&) {
    finding("out of memory");
  } catch (const std::exception& e) {
    if (!crashesOnly) finding(std::string("an error without file, record and field: ") + e.what());
  }
}

}  // namespace fuzz
