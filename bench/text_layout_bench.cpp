// Wrapping a line of the script: Japanese between ICU's phrases (the desktop), Japanese from the
// browser's phrase table, and English between words for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/phrase_breaks.h"
#include "engine/ui/phrase_table.h"
#include "engine/ui/text_layout.h"

namespace {

// Gives each code point a width equal to the font size, so at size 1 a width is simply a count:
// three kana and three Latin letters both measure 3. No real font is measured, so the timings hold
// the wrapping work and not glyph lookups.
class Monospace : public engine::ui::FontMetrics {
 public:
  float width(std::string_view s, int size) override {
    return static_cast<float>(engine::ui::codePoints(s).size() * static_cast<size_t>(size));
  }
  float lineHeight(int size) override { return static_cast<float>(size); }
};

const std::string kJapanese =
    "仲間を呼ぶにはエナジーが必要なんだ。エナジーは時間がたつとたまるよ。";
const std::string kEnglish = "Calling a friend costs energy. Your energy fills up as time goes by.";

void BM_WrapJapaneseByIcuPhrases(benchmark::State& state) {
  Monospace metrics;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::wrapText(kJapanese, 14, 1, metrics));
}
BENCHMARK(BM_WrapJapaneseByIcuPhrases);

void BM_PhraseBreaksFromTheTable(benchmark::State& state) {
  engine::ui::PhraseTable table;
  // Finds the breaks and stores them before the timed loop, so the loop measures the lookup alone.
  // It has to ask with the same text the entry was added under.
  table.add(kJapanese, engine::ui::phraseBreaks(kJapanese));
  for (auto _ : state) benchmark::DoNotOptimize(table.breaks(kJapanese));
}
BENCHMARK(BM_PhraseBreaksFromTheTable);

void BM_WrapEnglishByWords(benchmark::State& state) {
  Monospace metrics;
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::wrapText(kEnglish, 24, 1, metrics));
}
BENCHMARK(BM_WrapEnglishByWords);

}  // namespace
