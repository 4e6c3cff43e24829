// Every line of the script reads well in the bubble: at the bubble's font size, or shrunk no
// further than a size still easy to read, it fits inside the bubble in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/talk_script.h"
#include "dialogue/talk_manager.h"
#include "dialogue/talk_scene.h"
#include "engine/engine.h"
#include "engine/platform/frontend.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "support/game_fixture.h"

namespace dialogue_test {
namespace {

// Measures the script's text with the same wrapping and font metrics the engine's UI offers,
// against the rectangles of the built talk objects. Each test creates its own engine and frontend,
// builds a layout, and reads font size, weight and box from the caption or answer label.
// spokenLines feeds the two bubble tests, which shrink the font in steps of a tenth until a line
// fits; the first stops shrinking at this size, while the second goes on to find the size to wrap
// at. Answer labels are measured at their set size, with no shrinking.
constexpr int kSmallestReadable = 40;

class BubbleFitTest : public testing_support::GameFixture {};

// Every line of the script as the bubble can show it, a run number at its widest.
std::vector<std::string> spokenLines(const TalkScript& s, int lang) {
  // Holds conversation lines only, in script order; the answers of a choice are measured by the
  // label test below.
  std::vector<std::string> out;
  for (const auto& c : s.conversations()) {
    // The substitution comes before any measuring, so "{runNumber}回目" is wrapped as "999回目" and
    // not at the width of the placeholder.
    for (const auto& line : c.lines) out.push_back(withRunNumber(line.text[lang], 999));
  }
  return out;
}

TEST_F(BubbleFitTest, EveryLineFitsTheBubbleAtAReadableSize) {
  engine::Engine engine;
  engine::platform::Frontend frontend(engine, {.pictures = false});
  for (const auto& layout : {battleTalkLayout(), shopTalkLayout()}) {
    auto& talk = buildTalkObjects(engine, context(), layout);
    const auto& text = *talk.caption->getBehaviour<engine::ui::Text>();
    const auto box = talk.caption->getBehaviour<engine::ui::RectTransform>()->rect();
    auto& metrics = frontend.text().metrics(text.bold);
    for (int lang = 0; lang < 2; ++lang) {
      for (const auto& line : spokenLines(context().script(), lang)) {
        // Starts again from the full font size for each line, so one long line doesn't shrink the
        // next.
        int size = static_cast<int>(text.fontSize);
        // Tests one pixel size in both directions: the widest wrapped line against the box width,
        // and the line count times the line step against its height. Half a pixel of tolerance
        // absorbs rounding.
        auto fits = [&](int px) {
          auto lines = engine::ui::wrapText(line, box.w, px, metrics);
          // The step is rounded to a whole pixel before it is multiplied: 47.6 becomes 48, so
          // three lines need 144 pixels and not 142.8.
          const long step = std::lround(metrics.lineHeight(px) * text.lineSpacing);
          float widest = 0;
          for (const auto& l : lines) widest = std::max(widest, l.width);
          return widest <= box.w + 0.5f &&
                 static_cast<float>(step) * static_cast<float>(lines.size()) <= box.h + 0.5f;
        };
        while (size > kSmallestReadable && !fits(size)) size = size * 9 / 10;
        // Integer division drops the fraction in each shrink, as in 50, 45, 40. The loop may also
        // end without a fit, so the final size is tested once more here.
        EXPECT_TRUE(fits(size)) << line << " (" << size << " px)";
      }
    }
  }
}

TEST_F(BubbleFitTest, NoJapaneseLineEndsOnAnOrphanOfOneOrTwoCharacters) {
  engine::Engine engine;
  engine::platform::Frontend frontend(engine, {.pictures = false});
  constexpr int kJapanese = 0;
  for (const auto& layout : {battleTalkLayout(), shopTalkLayout()}) {
    auto& talk = buildTalkObjects(engine, context(), layout);
    const auto& text = *talk.caption->getBehaviour<engine::ui::Text>();
    const auto box = talk.caption->getBehaviour<engine::ui::RectTransform>()->rect();
    auto& metrics = frontend.text().metrics(text.bold);
    for (const auto& line : spokenLines(context().script(), kJapanese)) {
      // The size the bubble shows the line at: its own, shrunk until the whole line fits.
      int size = static_cast<int>(text.fontSize);
      // Only the height decides here, because this test needs the size at which to look for
      // orphans and doesn't judge whether the text is readable.
      auto fits = [&](int px) {
        auto lines = engine::ui::wrapText(line, box.w, px, metrics);
        const long step = std::lround(metrics.lineHeight(px) * text.lineSpacing);
        return static_cast<float>(step) * static_cast<float>(lines.size()) <= box.h + 0.5f;
      };
      while (size > 4 && !fits(size)) size = size * 9 / 10;
      // Each of the script's own lines, wrapped at the bubble's width.
      size_t from = 0;
      // The comparison includes the end, so text that closes with a newline yields one last empty
      // paragraph. For "ab\ncd" the passes take "ab" (from 0) and then "cd" (from 3).
      while (from <= line.size()) {
        size_t nl = line.find('\n', from);
        const std::string paragraph = line.substr(from, nl == std::string::npos ? nl : nl - from);
        auto wrapped = engine::ui::wrapText(paragraph, box.w, size, metrics);
        // A paragraph that stays on one line may be as short as the script likes; only a remainder
        // pushed down by wrapping counts as an orphan.
        if (wrapped.size() > 1) {
          // Counts code points and not bytes, since two kana already take six bytes in UTF-8.
          EXPECT_GE(engine::ui::codePoints(wrapped.back().text).size(), 3u)
              << line << "\n  ends on \"" << wrapped.back().text << "\" at " << size << " px";
        }
        // Must come before the step forward: npos + 1 wraps round to 0 and the loop would start
        // over without end.
        if (nl == std::string::npos) break;
        from = nl + 1;
      }
    }
  }
}

TEST_F(BubbleFitTest, AnswerLabelsFitTheirButtonsOnOneLine) {
  engine::Engine engine;
  engine::platform::Frontend frontend(engine, {.pictures = false});
  auto& talk = buildTalkObjects(engine, context(), battleTalkLayout());
  const auto& label = *talk.leftButtonText->getBehaviour<engine::ui::Text>();
  const auto box = talk.leftButtonText->getBehaviour<engine::ui::RectTransform>()->rect();
  auto& metrics = frontend.text().metrics(label.bold);
  const int size = static_cast<int>(label.fontSize);
  for (const auto& c : context().script().conversations()) {
    for (const auto& choice : c.choices) {
      for (const auto& text : choice.text) {
        // The width of the whole unwrapped label is compared, in both languages, so a label that
        // would need a second line fails.
        EXPECT_LE(metrics.width(text, size), box.w) << text;
      }
    }
  }
}

}  // namespace
}  // namespace dialogue_test
