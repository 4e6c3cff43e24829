/*
 * Condenses sets of simulated runs into one summary each and prints the summaries as an HTML page
 * or as CSV. summarize comes first: it counts outcomes, takes the clear-rate interval from
 * wilsonInterval and the stage interval from pairedEffect. ladderHtml and ladderCsv then work from
 * summaries alone and never see a run, so a new figure has to be stored in SetSummary before
 * either can show it. Nothing here keeps state between calls.
 */
#include "sim/ladder.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

#include "sim/ablation.h"

namespace sim {

namespace {

std::string percent(double fraction) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1) << fraction * 100 << " %";
  return out.str();
}

std::string fixed(double value, int digits) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

// Line, points and legend text all take their colour from here, so they match for one bot; a
// policy other than these two is drawn in grey.
const char* colourOf(const std::string& policy) {
  if (policy == "greedy") return "#1d4fa0";
  if (policy == "newcomer") return "#c0702a";
  return "#777";
}

/// Clear rate over the tiers, one line per bot, each point with its interval.
std::string curveChart(const std::vector<SetSummary>& curve) {
  constexpr double kWidth = 560;
  constexpr double kHeight = 260;
  constexpr double kLeft = 50;
  constexpr double kBottom = 30;
  constexpr double kTop = 15;
  constexpr int kTiers = 10;
  // Tier 0 lands at 50 and tier 10 at 50 + 10 * 490 / 10 = 540, which leaves 20 units free on the
  // right. A release above 10 would be drawn past tier 10.
  auto x = [&](int tier) { return kLeft + tier * (kWidth - kLeft - 20) / kTiers; };
  // SVG counts y downwards, so the rate is subtracted: rate 0 sits at 230 and rate 1 at 230 - 215
  // = 15, level with kTop.
  auto y = [&](double rate) { return kHeight - kBottom - rate * (kHeight - kBottom - kTop); };
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
      << "' font-family='sans-serif' font-size='10'>";
  for (int p = 0; p <= 100; p += 25)
    svg << "<line x1='" << kLeft << "' y1='" << y(p / 100.0) << "' x2='" << x(kTiers) << "' y2='"
        << y(p / 100.0) << "' stroke='#ddd'/><text x='" << kLeft - 6 << "' y='" << y(p / 100.0) + 3
        << "' text-anchor='end'>" << p << " %</text>";
  for (int t = 0; t <= kTiers; ++t)
    svg << "<text x='" << x(t) << "' y='" << kHeight - kBottom + 14 << "' text-anchor='middle'>"
        << t << "</text>";
  svg << "<text x='" << x(kTiers / 2) << "' y='" << kHeight - 2
      << "' text-anchor='middle'>release tier</text>";
  // Holds pointers into curve, which outlives them here. The map keeps the bots in name order, and
  // that order decides their place in the legend.
  std::map<std::string, std::vector<const SetSummary*>> byPolicy;
  for (const auto& s : curve) byPolicy[s.policy].push_back(&s);
  int legend = 0;
  for (auto& [policy, sets] : byPolicy) {
    // The polyline joins points in the order they are written, so the sets must run by tier or the
    // line would double back.
    std::sort(sets.begin(), sets.end(),
              [](const SetSummary* a, const SetSummary* b) { return a->release < b->release; });
    std::string points;
    for (const SetSummary* s : sets) {
      points += fixed(x(s->release), 1) + "," + fixed(y(s->clearRate()), 1) + " ";
      svg << "<line x1='" << x(s->release) << "' y1='" << y(s->clearInterval.low) << "' x2='"
          << x(s->release) << "' y2='" << y(s->clearInterval.high) << "' stroke='"
          << colourOf(policy) << "'/><circle cx='" << x(s->release) << "' cy='" << y(s->clearRate())
          << "' r='2.5' fill='" << colourOf(policy) << "'/>";
    }
    svg << "<polyline points='" << points << "' fill='none' stroke='" << colourOf(policy)
        << "' stroke-width='1.5'/><text x='" << kLeft + 10 << "' y='" << kTop + 12 + legend * 13
        << "' fill='" << colourOf(policy) << "'>" << policy << "</text>";
    ++legend;
  }
  svg << "</svg>";
  return svg.str();
}

// Rows keep the caller's order, unlike the chart. The clear rate is taken over played runs, which
// have no column: 100 runs with 4 hung, 6 crashed and 45 cleared show 50.0 %, not 45.0 %.
std::string table(const std::vector<SetSummary>& sets) {
  std::ostringstream out;
  out << "<table><tr><th>mode</th><th>bot</th><th>release</th><th>runs</th><th>hung</th>"
         "<th>clear rate</th><th>95 % interval</th><th>mean stage reached</th>"
         "<th>95 % interval</th></tr>";
  for (const auto& s : sets)
    out << "<tr><td>" << s.mode << "</td><td>" << s.policy << "</td><td>" << s.release
        << "</td><td>" << s.runs << "</td><td>" << s.hung << "</td><td>" << percent(s.clearRate())
        << "</td><td>" << percent(s.clearInterval.low) << " – " << percent(s.clearInterval.high)
        << "</td><td>" << fixed(s.meanStage, 1) << "</td><td>" << fixed(s.stageLow, 1) << " – "
        << fixed(s.stageHigh, 1) << "</td></tr>";
  out << "</table>";
  return out.str();
}

}  // namespace

SetSummary summarize(const std::vector<RunRecord>& runs, const std::string& mode,
                     const std::string& policy, int release) {
  SetSummary s;
  s.mode = mode;
  s.policy = policy;
  s.release = release;
  s.runs = static_cast<int>(runs.size());
  std::vector<double> stages;
  for (const auto& r : runs) {
    // Hung runs are counted before the filter below drops them. Crashed runs are left only in the
    // total, as runs - played - hung.
    if (r.outcome == Outcome::Hung) ++s.hung;
    if (r.outcome != Outcome::Cleared && r.outcome != Outcome::Lost) continue;
    ++s.played;
    s.cleared += r.outcome == Outcome::Cleared;
    stages.push_back(r.stage);
  }
  // With no played run this is [0, 1], while clearRate() gives 0.
  s.clearInterval = wilsonInterval(s.cleared, s.played);
  // pairedEffect takes any list of numbers, so plain stages can go in instead of differences, and
  // the mean stage with its 95 % interval comes out.
  const PairedEffect stage = pairedEffect(stages);
  s.meanStage = stage.mean;
  s.stageLow = stage.low;
  s.stageHigh = stage.high;
  return s;
}

std::string ladderHtml(const std::vector<SetSummary>& bots, const std::vector<SetSummary>& curve,
                       const std::string& title) {
  std::ostringstream out;
  out << "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" << title
      << "</title><style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;"
         "margin-bottom:1.5em}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
         "td:first-child{text-align:left}</style></head><body><h1>"
      << title << "</h1>";
  out << "<h2>The bots on the same seeds</h2><p>Random taps, the newcomer (the greedy bot with a "
         "person's limits: docs/bot.md) and the greedy expert, per mode, without release. Hung "
         "and crashed runs are left out of the rates.</p>"
      << table(bots);
  out << "<h2>The release curve</h2><p>Clear rate in Normal with the first tiers of power "
         "release bought, 0 to 10, with the 95 % interval.</p>"
      << curveChart(curve) << table(curve) << "</body></html>\n";
  return out.str();
}

// Rates are written as fractions, 0.5 and not 50 %. Only position ties a value to its name, so the
// header and the row must change together.
std::string ladderCsv(const std::vector<SetSummary>& sets) {
  std::ostringstream out;
  out << "mode,policy,release,runs,played,cleared,hung,clear_rate,clear_low,clear_high,"
         "mean_stage,stage_low,stage_high\n";
  for (const auto& s : sets)
    out << s.mode << ',' << s.policy << ',' << s.release << ',' << s.runs << ',' << s.played << ','
        << s.cleared << ',' << s.hung << ',' << s.clearRate() << ',' << s.clearInterval.low << ','
        << s.clearInterval.high << ',' << s.meanStage << ',' << s.stageLow << ',' << s.stageHigh
        << '\n';
  return out.str();
}

}  // namespace sim
