/*
 * Turns the text of a catalog file into checked C++ values. The text goes through recordArray,
 * which parses it and hands back the one array of records; a RecordReader laid over an element
 * then gives out its fields. The typed getters share one path: member finds the value or reports
 * it missing, the getter checks type and range, and fail throws with the current label. The reader
 * refers to the JSON object without copying it, so the parsed array has to outlive its readers.
 */
#include "core/catalog_json.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/catalog_error.h"
#include "engine/data_file.h"

namespace catalog {

namespace {

// Stream formatting keeps bounds short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string numberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

std::string readCatalogFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogError(path, "", "", "cannot be opened");
  // An empty file is no error at this point; it comes back as an empty string.
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CatalogError(path, "", "", "cannot be read");
  return text.str();
}

nlohmann::json recordArray(std::string_view text, const std::string& file, const char* key) {
  // Inside the array the place is a record and, below it, a field ("effects.fighterAttack").
  auto place = [](const engine::JsonPath& path) {
    engine::JsonPlace out;
    // path[0] is the top-level member and path[1] the position in its array. A shorter path, or
    // one without an index there, lies outside the records and gets an empty place.
    if (path.size() < 2 || path[1].index < 0) return out;
    out.record = "record " + std::to_string(path[1].index);
    for (size_t i = 2; i < path.size(); ++i) {
      if (path[i].index >= 0) {
        out.field += "[" + std::to_string(path[i].index) + "]";
      } else {
        // The dot goes between names but not in front of the first: the keys "effects" and
        // "fighterAttack" give "effects.fighterAttack", while an index is appended directly, as in
        // "effects[2]".
        out.field += (out.field.empty() ? "" : ".") + path[i].key;
      }
    }
    return out;
  };
  nlohmann::json root;
  try {
    root = engine::parseDataJson<nlohmann::json>(text, file, place);
  } catch (const engine::DataFileError& e) {
    // Rethrown with the same four parts, so callers meet parse errors and shape errors as the same
    // type.
    throw CatalogError(e.file(), e.record(), e.field(), e.problem());
  }
  if (!root.is_object()) {
    throw CatalogError(file, "", "",
                       std::string("must hold an object with the member \"") + key + "\"");
  }
  // Runs before the lookup of `key`, so a misspelt key is reported under its own name and not as a
  // missing array.
  for (const auto& [name, value] : root.items()) {
    if (name != key) throw CatalogError(file, "", name, "unknown top-level member");
  }
  auto found = root.find(key);
  if (found == root.end() || !found->is_array()) {
    throw CatalogError(file, "", key, "must be an array of records");
  }
  // `root` is about to be destroyed, so its array is moved out, sparing a deep copy of the
  // records.
  return std::move(*found);
}

RecordReader::RecordReader(const nlohmann::json& object, const std::string& file, int index)
    : object_(object), file_(file), label_("record " + std::to_string(index)), index_(index) {
  if (!object_.is_object()) fail("", "must be an object");
}

void RecordReader::nameRecord(const std::string& idName) {
  label_ = "record " + std::to_string(index_) + " (" + idName + ")";
}

bool RecordReader::has(const char* field) const { return object_.contains(field); }

void RecordReader::fail(const std::string& field, const std::string& problem) const {
  throw CatalogError(file_, label_, field, problem);
}

// Returns null just for an absent optional field. A field holding JSON null counts as present and
// then fails the getter's type check.
const nlohmann::json* RecordReader::member(const char* field, bool required) {
  auto found = object_.find(field);
  if (found == object_.end()) {
    if (required) fail(field, "is missing");
    return nullptr;
  }
  return &*found;
}

std::string RecordReader::text(const char* field, bool required, const std::string& fallback) {
  const nlohmann::json* v = member(field, required);
  if (!v) return fallback;
  if (!v->is_string()) fail(field, "must be a string");
  std::string s = v->get<std::string>();
  if (s.empty()) fail(field, "must not be empty");
  return s;
}

// A number written as 3.0 is a floating-point value to the parser and is refused. `fallback` is
// returned without a range check.
int RecordReader::integer(const char* field, bool required, int fallback, int min, int max) {
  const nlohmann::json* v = member(field, required);
  if (!v) return fallback;
  if (!v->is_number_integer()) fail(field, "must be a whole number");
  // An unsigned number beyond the signed range would read as a negative one.
  if (v->is_number_unsigned() &&
      v->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                    ", got " + std::to_string(v->get<unsigned long long>()));
  }
  // Unsigned values above `max` are gone by now; without that check 18446744073709551615 would
  // arrive here as -1 and pass a range such as -99 to 99.
  const long long n = v->get<long long>();
  if (n < min || n > max) {
    fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) +
                    ", got " + std::to_string(n));
  }
  return static_cast<int>(n);
}

float RecordReader::number(const char* field, bool required, float fallback, float min, float max) {
  const nlohmann::json* v = member(field, required);
  if (!v) return fallback;
  if (!v->is_number()) fail(field, "must be a number");
  const double n = v->get<double>();
  // NaN compares false with both bounds, so it needs the separate isfinite test.
  if (!std::isfinite(n) || n < min || n > max) {
    fail(field, "must be between " + numberText(min) + " and " + numberText(max) + ", got " +
                    numberText(n));
  }
  return static_cast<float>(n);
}

bool RecordReader::flag(const char* field, bool required, bool fallback) {
  const nlohmann::json* v = member(field, required);
  if (!v) return fallback;
  if (!v->is_boolean()) fail(field, "must be true or false");
  return v->get<bool>();
}

// The match is exact, including case, and the result is a position in `names`. Callers cast it to
// an enumeration, so the list must keep the enumeration's order.
int RecordReader::choice(const char* field, bool required, int fallback,
                         const std::vector<std::string>& names) {
  const nlohmann::json* v = member(field, required);
  if (!v) return fallback;
  std::string allowed;
  for (const auto& n : names) allowed += (allowed.empty() ? "" : ", ") + n;
  if (!v->is_string()) fail(field, "must be one of " + allowed);
  const std::string s = v->get<std::string>();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == s) return static_cast<int>(i);
  }
  fail(field, "\"" + s + "\" is not one of " + allowed);
}

void RecordReader::rejectUnknown(const std::vector<std::string>& known) const {
  // nlohmann::json keeps object members sorted by name, so with several unknown fields the
  // alphabetically first is reported, not the first in the file.
  for (const auto& [name, value] : object_.items()) {
    bool listed = false;
    for (const auto& k : known) listed = listed || k == name;
    if (!listed) fail(name, "unknown field");
  }
}

}  // namespace catalog
