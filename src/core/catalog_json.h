// Reading catalog records out of JSON: typed fields with ranges, unknown fields refused, and
// every error naming the file, the record and the field.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalog {

/// The whole text of a catalog file; throws CatalogError when it cannot be read.
std::string readCatalogFile(const std::string& path);

/// Parses `text` and returns the array stored under `key` of its top-level object; throws
/// CatalogError for broken JSON, another shape, or other top-level members.
nlohmann::json recordArray(std::string_view text, const std::string& file, const char* key);

/// Reads the fields of one record. Call `rejectUnknown` once the record is named, before the
/// other fields, so a misspelt field is reported as itself rather than as a missing one.
class RecordReader {
 public:
  RecordReader(const nlohmann::json& object, const std::string& file, int index);

  /// Names the record by its id from now on ("record 12 (Dog2)").
  void nameRecord(const std::string& idName);
  /// Calls the record `label` in errors from now on (a file whose records are not numbered).
  void setLabel(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }
  bool has(const char* field) const;

  /// A non-empty string; `fallback` when absent and not `required`.
  std::string text(const char* field, bool required, const std::string& fallback = "");
  /// An integer in [min, max].
  int integer(const char* field, bool required, int fallback, int min, int max);
  /// A number in [min, max].
  float number(const char* field, bool required, float fallback, float min, float max);
  bool flag(const char* field, bool required, bool fallback);
  /// One of `names`; returns its index. `fallback` is returned when absent and not required.
  int choice(const char* field, bool required, int fallback, const std::vector<std::string>& names);

  /// Throws CatalogError for this record and `field` ("" when no single field is at fault).
  [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
  /// Throws for the first member that is not in `known`.
  void rejectUnknown(const std::vector<std::string>& known) const;

 private:
  const nlohmann::json* member(const char* field, bool required);

  const nlohmann::json& object_;
  std::string file_;
  std::string label_;
  int index_;
};

}  // namespace catalog
