#include "engine/ui/text_layout.h"

#include <cstdint>

namespace engine::ui {
namespace {

std::uint32_t decode(std::string_view cp) {
  auto b = [&](size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(cp[i])); };
  if (cp.size() == 1) return b(0);
  if (cp.size() == 2) return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
  if (cp.size() == 3) return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
  return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
}

// Characters a line may break around freely (CJK scripts and full-width forms).
bool isCjk(std::uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x1F000 && c <= 0x1FAFF);
}

// Never at the start of a line.
bool noBreakBefore(std::uint32_t c) {
  static const char32_t kList[] =
      U"、。，．・：；？！ー）」』】〕〉》”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ…‥!?,.:;)]}%";
  for (char32_t k : kList) {
    if (k && c == k) return true;
  }
  return false;
}

// Never at the end of a line.
bool noBreakAfter(std::uint32_t c) {
  static const char32_t kList[] = U"（「『【〔〈《“‘([{";
  for (char32_t k : kList) {
    if (k && c == k) return true;
  }
  return false;
}

// Units that stay together on a line: a word with its trailing spaces, or a CJK character
// (with any closing punctuation that follows it).
std::vector<std::string> breakUnits(std::string_view paragraph) {
  std::vector<std::string> units;
  std::string cur;
  bool curEndsInSpace = false;
  auto cps = codePoints(paragraph);
  for (size_t i = 0; i < cps.size(); ++i) {
    std::uint32_t c = decode(cps[i]);
    bool space = c == ' ' || c == 0x3000;
    bool glueToPrevious =
        noBreakBefore(c) || (!cur.empty() && noBreakAfter(decode(codePoints(cur).back())));
    if (space) {
      cur += cps[i];
      curEndsInSpace = true;
      continue;
    }
    bool breakHere = !cur.empty() && !glueToPrevious &&
                     (curEndsInSpace || isCjk(c) || isCjk(decode(codePoints(cur).back())));
    if (breakHere) {
      units.push_back(std::move(cur));
      cur.clear();
    }
    curEndsInSpace = false;
    cur += cps[i];
  }
  if (!cur.empty()) units.push_back(std::move(cur));
  return units;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80")
    return trimRight(s.substr(0, s.size() - 3));
  return s;
}

// A paragraph broken between characters must not end on a line of one or two characters
// (余裕だ／ね!): the line before gives up its last characters until the last line holds at
// least kShortestLastLine, keeping closing punctuation off the start of a line.
constexpr size_t kShortestLastLine = 3;

void balanceLastLine(std::vector<TextLine>& lines, size_t first, float maxWidth, int size,
                     FontMetrics& metrics) {
  if (lines.size() < first + 2) return;
  TextLine& prev = lines[lines.size() - 2];
  TextLine& last = lines.back();
  auto lastCps = codePoints(last.text);
  if (lastCps.empty() || lastCps.size() >= kShortestLastLine) return;
  auto prevCps = codePoints(prev.text);
  // Only a break between characters; a break at a space keeps its words whole.
  const std::uint32_t lastStart = decode(lastCps.front());
  if (prevCps.empty() || !isCjk(decode(prevCps.back())) ||
      (!isCjk(lastStart) && !noBreakBefore(lastStart)))
    return;
  // Move the line before's last characters down until the last line is long enough and the
  // break between them is one a line may take.
  size_t keep = prevCps.size();
  bool found = false;
  while (!found && keep > kShortestLastLine + 1) {
    --keep;
    found = lastCps.size() + (prevCps.size() - keep) >= kShortestLastLine &&
            !noBreakBefore(decode(prevCps[keep])) && !noBreakAfter(decode(prevCps[keep - 1]));
  }
  // The line before keeps more than it gives.
  if (!found) return;
  std::string head;
  for (size_t i = 0; i < keep; ++i) head += prevCps[i];
  std::string tail = prev.text.substr(head.size()) + last.text;
  const float tailWidth = metrics.width(tail, size);
  if (tailWidth > maxWidth) return;
  prev = {head, metrics.width(head, size)};
  last = {tail, tailWidth};
}

}  // namespace

std::vector<std::string_view> codePoints(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<TextLine> wrapText(std::string_view text, float maxWidth, int size,
                               FontMetrics& metrics) {
  std::vector<TextLine> lines;
  auto emit = [&](std::string_view s) {
    std::string_view t = trimRight(s);
    lines.push_back({std::string(t), metrics.width(t, size)});
  };
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (maxWidth <= 0) {
      emit(paragraph);
    } else {
      const size_t first = lines.size();
      std::string line;
      for (auto& unit : breakUnits(paragraph)) {
        std::string candidate = line + unit;
        if (line.empty() || metrics.width(trimRight(candidate), size) <= maxWidth) {
          line = std::move(candidate);
        } else {
          emit(line);
          line = unit;
        }
        // A unit wider than a whole line breaks between its characters.
        while (metrics.width(trimRight(line), size) > maxWidth) {
          auto cps = codePoints(line);
          std::string head;
          size_t k = 0;
          for (; k < cps.size(); ++k) {
            std::string next = head + std::string(cps[k]);
            if (!head.empty() && metrics.width(next, size) > maxWidth) break;
            head = std::move(next);
          }
          if (k >= cps.size()) break;
          emit(head);
          line = line.substr(head.size());
        }
      }
      emit(line);
      balanceLastLine(lines, first, maxWidth, size, metrics);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine::ui
