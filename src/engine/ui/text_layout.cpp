#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/phrase_breaks.h"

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
  static const char32_t kMarks[] =
      U"、。，．・：；？！ー）」』】〕〉》”’ぁぃぅぇぉっゃゅょァィゥェォッャュョ…‥!?,.:;)]}%";
  for (char32_t k : kMarks) {
    if (k && c == k) return true;
  }
  return false;
}

// Never at the end of a line.
bool noBreakAfter(std::uint32_t c) {
  static const char32_t kMarks[] = U"（「『【〔〈《“‘([{";
  for (char32_t k : kMarks) {
    if (k && c == k) return true;
  }
  return false;
}

// Units that stay together on a line: a word with its trailing spaces, or a character of the
// CJK ranges (here only pictures and symbols: text with kana or ideographs goes by phrases).
std::vector<std::string> wordUnits(std::string_view paragraph) {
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

// A unit that stays together on a line, and the places inside it where only a line-start or
// line-end rule keeps it from breaking (taken before any other place when it is wider than a
// whole line).
struct Unit {
  std::string text;
  std::vector<size_t> refused;
};

// Japanese units: the phrases between the breaks ICU's phrase breaking allows (with their
// trailing spaces), joined where a line-start or line-end rule forbids the break.
std::vector<Unit> phraseUnits(std::string_view paragraph) {
  std::vector<Unit> units;
  std::size_t start = 0;
  std::vector<size_t> refused;
  for (std::size_t at : phraseBreaks(paragraph)) {
    const auto before = codePoints(paragraph.substr(start, at - start));
    const auto after = codePoints(paragraph.substr(at, 4));
    if (before.empty() || after.empty()) continue;
    if (noBreakBefore(decode(after.front())) || noBreakAfter(decode(before.back()))) {
      refused.push_back(at - start);
      continue;
    }
    units.push_back({std::string(paragraph.substr(start, at - start)), std::move(refused)});
    refused.clear();
    start = at;
  }
  if (start < paragraph.size())
    units.push_back({std::string(paragraph.substr(start)), std::move(refused)});
  return units;
}

std::vector<Unit> breakUnits(std::string_view paragraph) {
  if (hasCjk(paragraph)) return phraseUnits(paragraph);
  std::vector<Unit> units;
  for (auto& word : wordUnits(paragraph)) units.push_back({std::move(word), {}});
  return units;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80")
    return trimRight(s.substr(0, s.size() - 3));
  return s;
}

// A paragraph broken between characters or phrases must not end on a line of one or two
// characters (余裕だ／ね!): the line before gives up its last units until the last line holds
// at least kShortestLastLine, so long as it keeps more than that itself.
constexpr size_t kShortestLastLine = 3;

// A line of the paragraph being wrapped, with the byte offsets inside it where its units begin
// (the places it may be cut again), and while it is one unit alone that unit's refused breaks.
struct PendingLine {
  std::string text;
  std::vector<size_t> cuts;
  std::vector<size_t> refused;
};

void balanceLastLine(std::vector<PendingLine>& lines, float maxWidth, int size,
                     FontMetrics& metrics) {
  if (lines.size() < 2) return;
  PendingLine& prev = lines[lines.size() - 2];
  PendingLine& last = lines.back();
  const auto lastCps = codePoints(last.text);
  if (lastCps.empty() || lastCps.size() >= kShortestLastLine) return;
  const auto prevCps = codePoints(trimRight(prev.text));
  // Only a break between CJK characters; a break at a space keeps its words whole.
  const std::uint32_t lastStart = decode(lastCps.front());
  if (prevCps.empty() || !isCjk(decode(prevCps.back())) ||
      (!isCjk(lastStart) && !noBreakBefore(lastStart)))
    return;
  for (auto cut = prev.cuts.rbegin(); cut != prev.cuts.rend(); ++cut) {
    const std::string head = prev.text.substr(0, *cut);
    const std::string tail = prev.text.substr(*cut) + last.text;
    if (codePoints(trimRight(head)).size() <= kShortestLastLine) return;
    if (codePoints(tail).size() < kShortestLastLine) continue;
    if (metrics.width(trimRight(tail), size) > maxWidth) return;
    std::vector<size_t> tailCuts;
    for (size_t c : prev.cuts) {
      if (c > *cut) tailCuts.push_back(c - *cut);
    }
    const size_t moved = prev.text.size() - *cut;
    for (size_t c : last.cuts) tailCuts.push_back(c + moved);
    tailCuts.push_back(moved);
    std::sort(tailCuts.begin(), tailCuts.end());
    prev.cuts.erase(std::find(prev.cuts.begin(), prev.cuts.end(), *cut), prev.cuts.end());
    prev.text = head;
    last = {tail, tailCuts, {}};
    return;
  }
}

// The lines of one paragraph: units are added while they fit; a unit wider than a whole line
// breaks between its characters.
std::vector<PendingLine> wrapParagraph(std::string_view paragraph, float maxWidth, int size,
                                       FontMetrics& metrics) {
  std::vector<PendingLine> lines;
  PendingLine line;
  for (auto& unit : breakUnits(paragraph)) {
    std::string candidate = line.text + unit.text;
    if (line.text.empty() || metrics.width(trimRight(candidate), size) <= maxWidth) {
      if (!line.text.empty()) line.cuts.push_back(line.text.size());
      line.refused = line.text.empty() ? std::move(unit.refused) : std::vector<size_t>{};
      line.text = std::move(candidate);
    } else {
      lines.push_back(std::move(line));
      line = {std::move(unit.text), {}, std::move(unit.refused)};
    }
    // A unit wider than a whole line breaks where only a rule kept it whole, else between its
    // characters.
    while (metrics.width(trimRight(line.text), size) > maxWidth) {
      size_t cut = 0;
      for (size_t r : line.refused) {
        if (metrics.width(trimRight(std::string_view(line.text).substr(0, r)), size) <= maxWidth)
          cut = r;
      }
      if (cut == 0) {
        auto cps = codePoints(line.text);
        size_t k = 0;
        for (; k < cps.size(); ++k) {
          if (cut > 0 && metrics.width(std::string_view(line.text).substr(0, cut + cps[k].size()),
                                       size) > maxWidth)
            break;
          cut += cps[k].size();
        }
        if (k >= cps.size()) break;
        // Even here closing punctuation stays off the start of a line, an opening one off its
        // end.
        while (k > 1 && (noBreakBefore(decode(cps[k])) || noBreakAfter(decode(cps[k - 1])))) {
          --k;
          cut -= cps[k].size();
        }
      }
      auto rest = [&](const std::vector<size_t>& offsets) {
        std::vector<size_t> out;
        for (size_t c : offsets) {
          if (c > cut) out.push_back(c - cut);
        }
        return out;
      };
      PendingLine tail{line.text.substr(cut), rest(line.cuts), rest(line.refused)};
      line.text.resize(cut);
      std::erase_if(line.cuts, [&](size_t c) { return c >= cut; });
      lines.push_back({std::move(line.text), std::move(line.cuts), {}});
      line = std::move(tail);
    }
  }
  lines.push_back(std::move(line));
  balanceLastLine(lines, maxWidth, size, metrics);
  return lines;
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
      for (auto& line : wrapParagraph(paragraph, maxWidth, size, metrics)) emit(line.text);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine::ui
