// The error of a broken catalog file. Its message names the file, the record and the field, so
// a designer can go straight to the line to fix.
#pragma once

#include <stdexcept>
#include <string>

class CatalogError : public std::runtime_error {
 public:
  /// `record` is how the record is known ("record 12 (Dog2)"), empty for file-wide problems;
  /// `field` is empty when no single field is at fault.
  CatalogError(const std::string& file, const std::string& record, const std::string& field,
               const std::string& problem)
      : std::runtime_error(compose(file, record, field, problem)),
        file_(file),
        record_(record),
        field_(field) {}

  const std::string& file() const { return file_; }
  const std::string& record() const { return record_; }
  const std::string& field() const { return field_; }

 private:
  static std::string compose(const std::string& file, const std::string& record,
                             const std::string& field, const std::string& problem) {
    std::string text = file + ":";
    if (!record.empty()) text += " " + record + ",";
    if (!field.empty()) text += " field \"" + field + "\":";
    return text + " " + problem;
  }

  std::string file_;
  std::string record_;
  std::string field_;
};
