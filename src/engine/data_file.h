// Reading the game's JSON data files safely: the text is scanned before it is parsed, so that
// nesting no data file needs or a number no double holds is refused with its place instead of
// exhausting the stack or escaping as a bare parser exception.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The error of a broken data file. Its message names the file, the record and the field:
/// "<file>: <record>, field \"<field>\": <problem>".
class DataFileError : public std::runtime_error {
 public:
  /// `record` is how the record is known ("record 12 (Dog2)", "picture \"card.Dog1\""), empty
  /// for file-wide problems; `field` is empty when no single field is at fault.
  DataFileError(const std::string& file, const std::string& record, const std::string& field,
                const std::string& problem);

  const std::string& file() const { return file_; }
  const std::string& record() const { return record_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  std::string record_;
  std::string field_;
  std::string problem_;
};

/// One step from the top of a JSON text: an object member (`key`) or an array element (`index`).
struct JsonStep {
  std::string key;
  long index = -1;
};
using JsonPath = std::vector<JsonStep>;

/// How a file calls the place a path leads to.
struct JsonPlace {
  std::string record;
  std::string field;
};
using JsonPlaceNamer = std::function<JsonPlace(const JsonPath&)>;

/// Deeper than any of the game's data files nests.
inline constexpr int kMaxDataDepth = 8;

/// Throws DataFileError, naming the line and column and, through `namer`, the record and field,
/// when `text` nests more than `maxDepth` arrays and objects or holds a number out of a double's
/// range. Linear and without recursion; text that is not JSON otherwise passes (the parser
/// reports it).
void checkJsonText(std::string_view text, const std::string& file, const JsonPlaceNamer& namer,
                   int maxDepth = kMaxDataDepth);

/// Throws DataFileError for a JSON parse error at byte `offset` of `text`.
[[noreturn]] void failJsonAt(std::string_view text, std::size_t offset, const std::string& file,
                             const JsonPlaceNamer& namer, const std::string& problem);

/// Checks and parses a data file. Every failure is a DataFileError naming the file and the place.
template <class Json>
Json parseDataJson(std::string_view text, const std::string& file, const JsonPlaceNamer& namer,
                   int maxDepth = kMaxDataDepth) {
  checkJsonText(text, file, namer, maxDepth);
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    failJsonAt(text, e.byte == 0 ? 0 : e.byte - 1, file, namer, e.what());
  } catch (const nlohmann::json::exception& e) {
    throw DataFileError(file, "", "", std::string("is not valid JSON (") + e.what() + ")");
  }
}

}  // namespace engine
