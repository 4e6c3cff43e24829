// The error of a broken catalog file. Its message names the file, the record and the field, so
// a designer can go straight to the line to fix.
#pragma once

#include <string>

#include "engine/data_file.h"

class CatalogError : public engine::DataFileError {
 public:
  /// `record` is how the record is known ("record 12 (Dog2)"), empty for file-wide problems;
  /// `field` is empty when no single field is at fault.
  CatalogError(const std::string& file, const std::string& record, const std::string& field,
               const std::string& problem)
      : engine::DataFileError(file, record, field, problem) {}
};
