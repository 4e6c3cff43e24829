/*
 * Turns a list of run records into one self-contained HTML page with its tables and SVG charts
 * inline. reportHtml walks the runs once or more per section, gathers plain counts or lists, and
 * hands them to the chart and table helpers, which return markup as strings. itemStats supplies
 * the figures for cards and treasures, and wilsonInterval the intervals. Rates rest on finished
 * runs, those cleared or lost, while the HP and treasure box sections take in crashed and hung
 * runs too.
 */
#include "sim/report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

namespace sim {

// Works in a single pass over the input, so the entities it writes are not escaped again: "a<b"
// becomes "a&lt;b". Quotes are left as they are, which suits text between tags but not attribute
// values.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

namespace {

constexpr double kZ95 = 1.959964;

// The one test for which runs count towards rates; itemStats and the sections on run ends and
// failures share it, so they agree on what is left out.
bool finished(const RunRecord& r) {
  return r.outcome == Outcome::Cleared || r.outcome == Outcome::Lost;
}

std::string percent(double fraction) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << fraction * 100 << " %";
  return out.str();
}

/// A vertical bar chart of (label, value) with the value over each bar.
std::string barChart(const std::vector<std::pair<std::string, double>>& bars,
                     const std::string& valueSuffix) {
  constexpr int kHeight = 220;
  constexpr int kBottom = 30;
  constexpr int kTop = 20;
  // Bars get narrower above 30 so that a long run of stages stays readable. The 40 added to the
  // width leaves 20 on the left, where the first bar starts, and the rest on the right.
  const int barWidth = bars.size() > 30 ? 18 : 26;
  const int width = static_cast<int>(bars.size()) * barWidth + 40;
  double top = 0;
  for (const auto& bar : bars) top = std::max(top, bar.second);
  // With no bars, or only zeros, this keeps the division by top below from dividing by zero.
  if (top <= 0) top = 1;
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << kHeight
      << "' font-family='sans-serif' font-size='9'>";
  const double plot = kHeight - kBottom - kTop;
  for (size_t i = 0; i < bars.size(); ++i) {
    // The tallest bar fills the plot of 220 - 30 - 20 = 170. A bar of half that value is 85 high
    // and starts at y = 190 - 85 = 105, because SVG counts y downwards and a rect is placed by its
    // top edge.
    const double h = bars[i].second / top * plot;
    const double x = 20 + static_cast<double>(i) * barWidth;
    svg << "<rect x='" << x << "' y='" << kHeight - kBottom - h << "' width='" << barWidth - 4
        << "' height='" << h << "' fill='#4a7bd0'/>";
    svg << "<text x='" << x + (barWidth - 4) / 2.0 << "' y='" << kHeight - kBottom - h - 3
        << "' text-anchor='middle'>" << std::round(bars[i].second) << valueSuffix << "</text>";
    svg << "<text x='" << x + (barWidth - 4) / 2.0 << "' y='" << kHeight - kBottom + 12
        << "' text-anchor='middle'>" << escaped(bars[i].first) << "</text>";
  }
  svg << "<line x1='18' y1='" << kHeight - kBottom << "' x2='" << width - 10 << "' y2='"
      << kHeight - kBottom << "' stroke='#333'/></svg>";
  return svg.str();
}

/// A line of mean HP per stage with a band from the 10th to the 90th percentile.
std::string hpChart(const std::map<int, std::vector<int>>& hpByStage) {
  constexpr int kWidth = 720;
  constexpr int kHeight = 240;
  constexpr int kLeft = 40;
  constexpr int kBottom = 30;
  if (hpByStage.empty()) return "<p>No battles recorded.</p>";
  int lastStage = hpByStage.rbegin()->first;
  // Starts at 1 so that y() can divide by it even when all recorded HP is zero.
  int top = 1;
  for (const auto& [stage, values] : hpByStage)
    for (int v : values) top = std::max(top, v);
  auto x = [&](int stage) { return kLeft + stage * double(kWidth - kLeft - 10) / (lastStage + 1); };
  auto y = [&](double hp) { return kHeight - kBottom - hp / top * (kHeight - kBottom - 20); };
  std::string mean;
  std::string bandTop;
  std::string bandBottom;
  for (const auto& [stage, values] : hpByStage) {
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (int v : sorted) sum += v;
    // Takes an actual recorded value, rounding the position down and not interpolating. With 5
    // values, 0.9 * 4 = 3.6 picks index 3 and 0.1 * 4 = 0.4 picks index 0.
    auto at = [&](double q) { return sorted[static_cast<size_t>(q * (sorted.size() - 1))]; };
    std::ostringstream m;
    m << x(stage) << ',' << y(sum / sorted.size()) << ' ';
    mean += m.str();
    std::ostringstream hi;
    hi << x(stage) << ',' << y(at(0.9)) << ' ';
    bandTop += hi.str();
    std::ostringstream lo;
    lo << x(stage) << ',' << y(at(0.1)) << ' ';
    // The lower edge is built backwards by putting each point in front. The polygon then runs left
    // to right along the top and right to left along the bottom; in plain order the outline would
    // cross itself.
    bandBottom.insert(0, lo.str());
  }
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
      << "' font-family='sans-serif' font-size='9'>";
  svg << "<polygon points='" << bandTop << bandBottom << "' fill='#c8d8f0'/>";
  svg << "<polyline points='" << mean << "' fill='none' stroke='#1d4fa0' stroke-width='2'/>";
  for (int s = 0; s <= lastStage; s += 5)
    svg << "<text x='" << x(s) << "' y='" << kHeight - kBottom + 14 << "' text-anchor='middle'>"
        << s << "</text>";
  svg << "<text x='4' y='" << y(top) + 4 << "'>" << top << "</text><text x='4' y='" << y(0)
      << "'>0</text>";
  svg << "<line x1='" << kLeft << "' y1='" << y(0) << "' x2='" << kWidth - 10 << "' y2='" << y(0)
      << "' stroke='#333'/></svg>";
  return svg.str();
}

std::string itemTable(const std::vector<ItemStats>& items) {
  std::ostringstream out;
  // Turns a fraction into signed points: 0.123 becomes "+12.3".
  auto points = [](double difference) {
    std::ostringstream p;
    p << std::showpos << std::fixed << std::setprecision(1) << difference * 100;
    return p.str();
  };
  out << "<table><tr><th>name</th><th>runs offered</th><th>pick rate</th>"
         "<th>clear rate taken</th><th>clear rate passed by</th><th>taken minus passed by</th>"
         "<th>runs held at the end</th><th>clear rate held</th><th>clear rate not held</th></tr>";
  for (const auto& item : items) {
    // A row is highlighted only when both sides have enough runs and the clear rates differ by
    // more than 20 points either way.
    const bool flagged = item.judged() && std::abs(item.takenDifference()) > 0.2;
    out << "<tr" << (flagged ? " class='flag'" : "") << "><td>" << escaped(item.name) << "</td><td>"
        << item.offeredRuns << "</td><td>" << percent(item.pickRate()) << "</td><td>"
        << percent(item.takenClearRate()) << "</td><td>" << percent(item.passedClearRate())
        << "</td><td>" << (item.judged() ? points(item.takenDifference()) : "too few runs")
        << "</td><td>" << item.heldRuns << "</td><td>" << percent(item.heldClearRate())
        << "</td><td>" << percent(item.notHeldClearRate()) << "</td></tr>";
  }
  out << "</table>";
  return out.str();
}

std::string differenceChart(const std::vector<ItemStats>& items) {
  std::vector<std::pair<std::string, double>> bars;
  constexpr int kRowHeight = 14;
  std::ostringstream svg;
  const int height = static_cast<int>(items.size()) * kRowHeight + 20;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='520' height='" << height
      << "' font-family='sans-serif' font-size='10'>";
  const double mid = 330;
  const double scale = 180;  // 100 points either side
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // Items with too few runs on either side return 0 here, so they keep their row and name but
    // get a bar of no width. The table is where they are told apart from a true zero.
    const double diff = item.takenDifference();
    const double y = 10 + static_cast<double>(i) * kRowHeight;
    const double w = std::abs(diff) * scale;
    svg << "<text x='0' y='" << y + 10 << "'>" << escaped(item.name) << "</text>";
    // A rect cannot have a negative width, so a negative difference starts w to the left of the
    // middle. A difference of -0.1 gives w = 18 and a bar from 312 to 330.
    svg << "<rect x='" << (diff < 0 ? mid - w : mid) << "' y='" << y + 2 << "' width='" << w
        << "' height='" << kRowHeight - 4 << "' fill='"
        << (std::abs(diff) > 0.2 ? "#d04a4a" : "#4a7bd0") << "'/>";
  }
  // The dashed lines stand 0.2 * 180 = 36 either side of the middle, at 294 and 366. They mark the
  // same 0.2 that turns a bar red above and flags a row in itemTable, so the three have to change
  // together.
  svg << "<line x1='" << mid << "' y1='0' x2='" << mid << "' y2='" << height
      << "' stroke='#333'/><line x1='" << mid - 0.2 * scale << "' y1='0' x2='" << mid - 0.2 * scale
      << "' y2='" << height << "' stroke='#bbb' stroke-dasharray='3'/><line x1='"
      << mid + 0.2 * scale << "' y1='0' x2='" << mid + 0.2 * scale << "' y2='" << height
      << "' stroke='#bbb' stroke-dasharray='3'/></svg>";
  return svg.str();
}

}  // namespace

// Stays useful at the extremes, where p * (1 - p) is zero: 0 successes in 10 trials gives about
// [0, 0.28], not an interval of no width. The centre is pulled towards one half, more strongly the
// fewer the trials.
Interval wilsonInterval(int successes, int trials) {
  if (trials <= 0) return {0, 1};
  const double n = trials;
  const double p = successes / n;
  const double z2 = kZ95 * kZ95;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  // Rounding can carry an end slightly outside 0..1, so both are clamped.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::vector<ItemStats> itemStats(const std::vector<RunRecord>& runs, bool treasures) {
  std::map<std::string, ItemStats> byName;
  std::set<std::string> known;
  for (const auto& run : runs) {
    if (!finished(run)) continue;
    // Names come from what finished runs held at the end, so a name that was only ever offered
    // gets no row. The set also merges several copies of one card.
    for (const auto& name : treasures ? run.treasures : run.deck) known.insert(name);
  }
  std::vector<const RunRecord*> done;
  for (const auto& run : runs)
    if (finished(run)) done.push_back(&run);
  for (const auto& name : known) {
    ItemStats stats;
    stats.name = name;
    for (const RunRecord* run : done) {
      const auto& held = treasures ? run->treasures : run->deck;
      const bool cleared = run->outcome == Outcome::Cleared;
      auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
      };
      // Counts runs, not copies: a card offered three times in one run adds one. Picks are looked
      // at only inside this branch, so pickedRuns cannot exceed offeredRuns and passedRuns()
      // cannot go negative.
      if (has(run->offered)) {
        ++stats.offeredRuns;
        stats.offeredCleared += cleared;
        if (has(run->picked)) {
          ++stats.pickedRuns;
          stats.pickedCleared += cleared;
        }
      }
      // Held or not held is decided for every finished run, offered or not, so the two counts add
      // up to the number of finished runs.
      if (has(held)) {
        ++stats.heldRuns;
        stats.heldCleared += cleared;
      } else {
        ++stats.notHeldRuns;
        stats.notHeldCleared += cleared;
      }
    }
    byName[name] = stats;
  }
  std::vector<ItemStats> out;
  for (auto& [name, stats] : byName) out.push_back(stats);
  return out;
}

// Titles, modes, names and failure texts go through escaped; moreSections is inserted as it is, so
// the caller must pass finished HTML.
std::string reportHtml(const std::vector<RunRecord>& runs, const std::string& title,
                       const std::string& moreSections) {
  std::ostringstream out;
  out << "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" << escaped(title)
      << "</title><style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;"
         "margin-bottom:1.5em}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
         "td:first-child{text-align:left}tr.flag{background:#fbe3e3}</style></head><body>";
  out << "<h1>" << escaped(title) << "</h1>";

  // Clear rate per mode.
  std::map<std::string, std::array<int, 4>> perMode;  // cleared, lost, crashed, hung
  // The outcome is used directly as an index, so its enumerators must have the values 0 to 3 in
  // the order cleared, lost, crashed, hung. A new mode starts with four zeros.
  for (const auto& run : runs) ++perMode[run.mode][static_cast<int>(run.outcome)];
  out << "<h2>Clear rate</h2><table><tr><th>mode</th><th>runs</th><th>cleared</th><th>lost</th>"
         "<th>crashed</th><th>hung</th><th>clear rate</th><th>95 % interval</th></tr>";
  for (const auto& [mode, counts] : perMode) {
    const int played = counts[0] + counts[1];
    const Interval interval = wilsonInterval(counts[0], played);
    out << "<tr><td>" << escaped(mode) << "</td><td>"
        << counts[0] + counts[1] + counts[2] + counts[3] << "</td><td>" << counts[0] << "</td><td>"
        << counts[1] << "</td><td>" << counts[2] << "</td><td>" << counts[3] << "</td><td>"
        << percent(played ? double(counts[0]) / played : 0) << "</td><td>" << percent(interval.low)
        << " – " << percent(interval.high) << "</td></tr>";
  }
  out << "</table><p>Crashed and hung runs are left out of the rates.</p>";

  // Where runs end.
  int lastStage = 0;
  // Looks at all runs, finished or not, so the stage of any finished run is a valid index into
  // ends. Stages after the last finish show as empty bars.
  for (const auto& run : runs) lastStage = std::max(lastStage, run.stage);
  std::vector<int> ends(static_cast<size_t>(lastStage) + 1, 0);
  int finishedRuns = 0;
  for (const auto& run : runs) {
    if (!finished(run)) continue;
    ++ends[static_cast<size_t>(run.stage)];
    ++finishedRuns;
  }
  std::vector<std::pair<std::string, double>> endBars;
  for (size_t s = 0; s < ends.size(); ++s) endBars.emplace_back(std::to_string(s), ends[s]);
  out << "<h2>Stage where runs end</h2>" << barChart(endBars, "");
  int worst = 0;
  size_t worstStage = 0;
  for (size_t s = 0; s < ends.size(); ++s) {
    bool clearedValue = false;
    for (const auto& run : runs)
      if (run.outcome == Outcome::Cleared && static_cast<size_t>(run.stage) == s)
        clearedValue = true;
    // A stage where any run ended by clearing is passed over entirely, so the final stage is not
    // reported as the place where runs are lost. On a tie the earlier stage stays, because only a
    // larger count replaces it.
    if (!clearedValue && ends[s] > worst) {
      worst = ends[s];
      worstStage = s;
    }
  }
  if (finishedRuns > 0)
    out << "<p>The most lost stage is " << worstStage << ": "
        << percent(double(worst) / finishedRuns) << " of the runs end there.</p>";

  // HP over the stages.
  std::map<int, std::vector<int>> hp;
  for (const auto& run : runs)
    for (auto [stage, value] : run.hpByStage) hp[stage].push_back(value);
  out << "<h2>HP at the start of each battle</h2><p>Mean, with the 10th to 90th percentile "
         "band.</p>"
      << hpChart(hp);

  // Treasure boxes.
  int chestStages = 0;
  int chestsBroken = 0;
  for (const auto& run : runs) {
    chestStages += run.chestStages;
    chestsBroken += run.chestsBroken;
  }
  out << "<h2>Treasure boxes</h2><p>Broken in " << chestsBroken << " of " << chestStages
      << " battles with a friendly unit near the box ("
      << percent(chestStages ? double(chestsBroken) / chestStages : 0) << ").</p>";

  // Both calls search the same offered and picked lists; the flag only changes which held list
  // supplies the names and the held counts.
  auto cards = itemStats(runs, false);
  auto treasures = itemStats(runs, true);
  out << "<h2>Cards: taken against passed by (the bot's habits, not the card's effect)</h2>"
         "<p>Among the runs that were offered the card: the clear rate of those that took it "
         "minus that of those that passed it by, where each side has at least "
      << ItemStats::kFewestToJudge
      << " runs; the dashed lines are ±20 points. This follows rarity and what the bot likes to "
         "take, and credits things that do nothing: the card's own effect is what switching it "
         "off measures (--ablate). The last columns compare the runs that ended holding it with "
         "the rest, which mostly tells how far the runs got.</p>"
      << differenceChart(cards) << itemTable(cards);
  out << "<h2>Treasures: taken against passed by (the bot's habits, not the treasure's "
         "effect)</h2>"
      << differenceChart(treasures) << itemTable(treasures);

  out << moreSections;

  // Failures.
  out << "<h2>Crashed and hung runs</h2><table><tr><th>seed</th><th>result</th><th>stage</th>"
         "<th>why</th><th>action log</th></tr>";
  for (const auto& run : runs) {
    if (finished(run)) continue;
    out << "<tr><td>" << run.seed << "</td><td>" << outcomeName(run.outcome) << "</td><td>"
        << run.stage << "</td><td>" << escaped(run.hungReason) << "</td><td>"
        << escaped(run.actionLog) << "</td></tr>";
  }
  out << "</table></body></html>\n";
  return out.str();
}

}  // namespace sim
