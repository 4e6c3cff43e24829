// The profile loader as a round trip: any text either is refused or loads to a profile that
// writes out and loads back to the same profile, and writes out again to the same text.
#include "core/save_data.h"
#include "fuzz_support.h"

// NOLINTNEXTLINE(readability-identifier-naming): the entry point libFuzzer calls
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto first = SaveData::fromJson(fuzz::textOf(data, size));
  if (!first) return 0;
  const std::string written = SaveData::toJson(*first);
  std::string error;
  const auto second = SaveData::fromJson(written, &error);
  if (!second) fuzz::finding("the written profile does not load again (" + error + "): " + written);
  if (!(*second == *first)) fuzz::finding("the profile changed in a round trip: " + written);
  if (SaveData::toJson(*second) != written) {
    fuzz::finding("the profile is written differently the second time: " + written);
  }
  return 0;
}
