/*
 * Scans JSON text without parsing it, to refuse input by depth or number range and to turn a byte
 * offset into a line, a column and a path of keys and indexes. One walker serves both uses: the
 * check runs it over the whole text with a callback that throws, while the parse-error route stops
 * it at the offending byte and reads the frames still open. The caller's namer turns that path
 * into a record and field for the DataFileError.
 */
#include "engine/data_file.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Empty parts drop out with their punctuation: "a.json", "record 12", "hp" and "is bad" give:
// a.json: record 12, field "hp": is bad. Without record and field it is: a.json: is bad.
std::string compose(const std::string& file, const std::string& record, const std::string& field,
                    const std::string& problem) {
  std::string text = file + ":";
  if (!record.empty()) text += " " + record + ",";
  if (!field.empty()) text += " field \"" + field + "\":";
  return text + " " + problem;
}

std::string placeText(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

struct Frame {
  bool object = false;
  bool started = false;  // an array: its current element has begun
  std::string key;       // an object: the member being read, empty between members
  long index = 0;
};

JsonPath pathOf(const std::vector<Frame>& frames) {
  JsonPath path;
  for (const Frame& f : frames) {
    // The first container between members or elements ends the path, which then names that
    // container. Stopped after {"a":[5,{ the path is key "a", index 1.
    if (f.object ? f.key.empty() : !f.started) break;
    path.push_back(f.object ? JsonStep{f.key, -1} : JsonStep{"", f.index});
  }
  return path;
}

// Walks `text` up to `stop`, keeping the open arrays and objects on a heap stack (never the
// call stack). `problem` is called, and must throw, at the first nesting too deep or number out
// of range.
template <class Problem>
std::vector<Frame> walk(std::string_view text, std::size_t stop, int maxDepth,
                        const Problem& problem) {
  std::vector<Frame> frames;
  const std::size_t end = std::min(stop, text.size());
  std::size_t i = 0;
  while (i < end) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    const bool ends = c == ',' || c == ':' || c == ']' || c == '}';
    // Marked before a nested container is pushed, so the path to anything inside it includes this
    // element's index.
    if (!ends && !frames.empty() && !frames.back().object) frames.back().started = true;
    if (c == '"') {
      std::string content;
      std::size_t j = i + 1;
      // Bounded by the whole text, not by `stop`, so a key that straddles the stop is still read
      // in full.
      while (j < text.size() && text[j] != '"') {
        // Steps over the backslash so that an escaped quote does not end the string; escapes are
        // not decoded.
        if (text[j] == '\\' && j + 1 < text.size()) ++j;
        content += text[j++];
      }
      if (!frames.empty() && frames.back().object && frames.back().key.empty()) {
        // An empty key means "between members", so a member really named "" is stored as two quote
        // characters. Otherwise its string value would be taken for the key.
        frames.back().key = content.empty() ? std::string("\"\"") : content;
      }
      i = j + 1;
    } else if (c == '{' || c == '[') {
      // Tested before the push: with a limit of 8, eight open levels pass and the ninth opening is
      // reported.
      if (static_cast<int>(frames.size()) >= maxDepth) {
        problem(frames, i, "nests deeper than " + std::to_string(maxDepth) + " levels");
      }
      frames.push_back(Frame{c == '{', false, "", 0});
      ++i;
    } else if (c == '}' || c == ']') {
      if (!frames.empty()) frames.pop_back();
      ++i;
    } else if (c == ',') {
      if (!frames.empty()) {
        Frame& f = frames.back();
        if (f.object) {
          f.key.clear();
        } else {
          ++f.index;
          f.started = false;
        }
      }
      ++i;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      std::size_t j = i;
      // strchr also matches the terminating zero of its set, so a zero byte in the text needs the
      // test of its own.
      while (j < text.size() && std::strchr("0123456789+-.eE", text[j]) != nullptr &&
             text[j] != '\0')
        ++j;
      const std::string token(text.substr(i, j - i));
      // strtod returns infinity on overflow, as for 1e999; a number too small for a double comes
      // back finite and passes.
      if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
        problem(frames, i, "the number " + token + " is out of range");
      }
      i = j;
    } else {
      ++i;
    }
  }
  return frames;
}

}  // namespace

DataFileError::DataFileError(const std::string& file, const std::string& record,
                             const std::string& field, const std::string& problem)
    : std::runtime_error(compose(file, record, field, problem)),
      file_(file),
      record_(record),
      field_(field),
      problem_(problem) {}

void checkJsonText(std::string_view text, const std::string& file, const JsonPlaceNamer& namer,
                   int maxDepth) {
  walk(text, text.size(), maxDepth,
       [&](const std::vector<Frame>& frames, std::size_t at, const std::string& problem) {
         const JsonPlace place = namer ? namer(pathOf(frames)) : JsonPlace{};
         throw DataFileError(file, place.record, place.field,
                             problem + " (" + placeText(text, at) + ")");
       });
}

void failJsonAt(std::string_view text, std::size_t offset, const std::string& file,
                const JsonPlaceNamer& namer, const std::string& problem) {
  // The parser's own text starts with its exception's name and the place, given here anew.
  std::string detail = problem;
  if (const auto at = detail.find(", column "); at != std::string::npos) {
    if (const auto colon = detail.find(": ", at); colon != std::string::npos) {
      detail = detail.substr(colon + 2);
    }
  }
  // No depth limit and a callback that does nothing, so the walk always reaches the offset and the
  // frames describe that place.
  const auto frames = walk(text, offset, std::numeric_limits<int>::max(),
                           [](const std::vector<Frame>&, std::size_t, const std::string&) {});
  const JsonPlace place = namer ? namer(pathOf(frames)) : JsonPlace{};
  throw DataFileError(file, place.record, place.field,
                      "is not valid JSON: " + detail + " (" + placeText(text, offset) + ")");
}

}  // namespace engine
