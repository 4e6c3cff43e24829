/*
 * Measures what one card or treasure is worth by comparing runs of the same seed played with and
 * without it. A treasure is withheld by clearing its effects in the catalogs, a card by
 * WithholdingControls, which wraps the player's controls and hides or refuses the actions that
 * would bring it. compareRuns pairs the records by seed, pairedEffect turns the differences into a
 * mean and an interval, and the results are written as HTML or CSV. Differences are base minus
 * ablated, so a positive effect means the thing helps.
 */
#include "sim/ablation.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/game_context.h"
#include "screens/result_panel.h"
#include "screens/shop_panel_manager.h"
#include "sim/report.h"

namespace sim {

namespace {

constexpr double kZ95 = 1.959964;
/// Shop tiles 0..2 are its cards (3..5 its treasures, 6 the heal).
constexpr int kShopCards = 3;

// A run with another outcome has no result to compare, so compareRuns leaves its pair out.
bool finished(const RunRecord& r) {
  return r.outcome == Outcome::Cleared || r.outcome == Outcome::Lost;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The sign is printed for gains too: 3.42 with one digit gives "+3.4", and zero gives "+0.0".
std::string signedFixed(double value, int digits) {
  std::ostringstream out;
  out << std::showpos << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

}  // namespace

// Sets exactly one field of the result. The card reading is tried first; a special card, or one
// absent from the catalog, falls through to the treasure lookup, and the throw comes only when
// that fails as well.
Withheld withheldByName(const Catalogs& catalogs, const std::string& name) {
  Withheld out;
  if (const auto card = cardIdFromName(name)) {
    const auto& special = CardCatalog::specialCards();
    const bool offered = std::find(special.begin(), special.end(), *card) == special.end();
    const bool known = std::any_of(catalogs.cards.entries.begin(), catalogs.cards.entries.end(),
                                   [&](const CardData& c) { return c.cardId == *card; });
    if (offered && known) {
      out.card = name;
      return out;
    }
  }
  if (const auto treasure = treasureIdFromName(name);
      treasure && catalogs.treasures.findTreasure(*treasure)) {
    out.treasure = name;
    return out;
  }
  throw std::invalid_argument("\"" + name + "\" is neither a card the game offers nor a treasure");
}

std::vector<std::string> everyAblatable(const Catalogs& catalogs) {
  std::vector<const CardData*> cards;
  for (const auto& c : catalogs.cards.entries) cards.push_back(&c);
  // Filters the list of pointers, not the catalog, which is const here.
  catalogs.cards.removeSpecialCards(cards);
  std::vector<std::string> out;
  for (const CardData* c : cards) {
    std::string name(cardIdName(c->cardId));
    // Several entries may carry one name; it is listed once, so the same thing is not measured
    // twice.
    if (!contains(out, name)) out.push_back(std::move(name));
  }
  for (const auto& t : catalogs.treasures.entries) {
    std::string name(treasureIdName(t.id));
    if (!contains(out, name)) out.push_back(std::move(name));
  }
  return out;
}

// The entry stays in the catalog with default effects, so the number and order of treasures do not
// change. With a withheld card this does nothing, as WithholdingControls deals with cards.
void silenceTreasure(Catalogs& catalogs, const Withheld& withheld) {
  if (withheld.treasure.empty()) return;
  for (auto& t : catalogs.treasures.entries)
    if (treasureIdName(t.id) == withheld.treasure) t.effects = rules::TreasureEffects{};
}

// Names the card an action would bring, or returns an empty string for other actions, a panel that
// is not there or an index out of range. available() and issue() both rely on it, so what is
// hidden is also what is refused.
std::string WithholdingControls::cardBrought(const play::Action& action) const {
  const CardData* card = nullptr;
  if (const auto* take = std::get_if<play::TakeReward>(&action)) {
    const auto* panel = engine_.firstListed<ResultPanel>();
    const auto index = static_cast<size_t>(take->index);
    // While treasures are on offer the index counts those, so no card is read. The test for a
    // negative index matters because the cast above turns -1 into a huge number.
    if (panel && panel->treasureOffers.empty() && take->index >= 0 &&
        index < panel->cardOffers.size())
      card = panel->cardOffers[index];
  } else if (const auto* buy = std::get_if<play::BuyOffer>(&action)) {
    const auto* shop = engine_.firstListed<ShopPanelManager>();
    const auto index = static_cast<size_t>(buy->index);
    // Index 4 is a treasure tile and yields no card, whatever the length of cardOffers.
    if (shop && buy->index >= 0 && buy->index < kShopCards && index < shop->cardOffers.size())
      card = shop->cardOffers[index];
  } else if (const auto* upgrade = std::get_if<play::UpgradeCard>(&action)) {
    const auto& deck = context_.run.deck();
    const auto index = static_cast<size_t>(upgrade->deckIndex);
    if (upgrade->deckIndex >= 0 && index < deck.size()) {
      // An upgrade is named by the card it leads to, not the one in the deck, so withholding a
      // card also closes the upgrade into it.
      const CardData* from = context_.cards().getCardData(deck[index]);
      if (from && from->hasAdvance) card = context_.cards().getCardData(from->advanceId);
    }
  }
  return card ? std::string(cardIdName(card->cardId)) : std::string();
}

std::vector<play::Action> WithholdingControls::available() const {
  std::vector<play::Action> out;
  for (auto& action : inner_.available()) {
    const std::string brought = cardBrought(action);
    // Recorded before the filter, so a withheld card still counts as reachable. The name must also
    // be taken before the action is moved away below.
    if (!brought.empty()) reachable_.insert(brought);
    if (card_.empty() || brought != card_) out.push_back(std::move(action));
  }
  return out;
}

bool WithholdingControls::issue(const play::Action& action) {
  // Guards against an action that did not come from available(). Without the empty test, a run
  // withholding no card would refuse every action that brings none, since both names would be
  // empty.
  if (!card_.empty() && cardBrought(action) == card_) return false;
  return inner_.issue(action);
}

// A card counts as met once it was within reach, even if it was never taken; a treasure counts
// when the run's treasure list holds it.
bool metWithheld(const RunRecord& run, const Withheld& withheld) {
  if (!withheld.card.empty()) return contains(run.reachable, withheld.card);
  if (!withheld.treasure.empty()) return contains(run.treasures, withheld.treasure);
  return false;
}

// Mean and normal 95 % interval of the per-pair differences. For 1, 0, 0, 1 the mean is 0.5 and
// the squares sum to 1, so the half width is 1.96 * sqrt(1 / 3 / 4), about 0.57, and the interval
// runs from -0.07 to 1.07. No differences give the default result.
PairedEffect pairedEffect(const std::vector<double>& differences) {
  PairedEffect out;
  if (differences.empty()) return out;
  const double n = static_cast<double>(differences.size());
  double sum = 0;
  for (double d : differences) sum += d;
  out.mean = sum / n;
  double squares = 0;
  for (double d : differences) squares += (d - out.mean) * (d - out.mean);
  // Dividing by n - 1 needs at least two differences; with one, the interval is just the mean.
  const double half = differences.size() > 1 ? kZ95 * std::sqrt(squares / (n - 1) / n) : 0;
  out.low = out.mean - half;
  out.high = out.mean + half;
  return out;
}

AblationResult compareRuns(const std::string& name, bool treasure,
                           const std::vector<RunRecord>& base,
                           const std::vector<RunRecord>& ablated, const Withheld& withheld) {
  AblationResult out;
  out.name = name;
  out.treasure = treasure;
  std::map<unsigned long long, const RunRecord*> bySeed;
  // Points into `ablated`, which outlives the map. If a seed occurs twice, the later record wins.
  for (const auto& r : ablated) bySeed[r.seed] = &r;
  std::vector<double> clear;
  std::vector<double> stage;
  for (const auto& b : base) {
    const auto it = bySeed.find(b.seed);
    if (it == bySeed.end() || !finished(b) || !finished(*it->second)) continue;
    const RunRecord& a = *it->second;
    ++out.pairs;
    // Judged on the base run, where the thing was not withheld.
    out.met += metWithheld(b, withheld);
    // Gives +1 when only the base run cleared, -1 when only the ablated one did, and 0 when both
    // ended alike.
    clear.push_back((b.outcome == Outcome::Cleared ? 1.0 : 0.0) -
                    (a.outcome == Outcome::Cleared ? 1.0 : 0.0));
    stage.push_back(b.stage - a.stage);
  }
  out.clear = pairedEffect(clear);
  out.stage = pairedEffect(stage);
  return out;
}

std::string ablationHtml(std::vector<AblationResult> results) {
  std::sort(results.begin(), results.end(), [](const AblationResult& a, const AblationResult& b) {
    // Largest gain in clear rate first; equal rates are ordered by the stage effect.
    return a.clear.mean != b.clear.mean ? a.clear.mean > b.clear.mean : a.stage.mean > b.stage.mean;
  });
  std::ostringstream out;
  out << "<h2>Switched off: the effect of each card and treasure</h2><p>The same seeds played "
         "again with one thing switched off (a treasure that does nothing; a card that cannot "
         "be taken, bought or upgraded into), paired run by run: the clear rate and the stage "
         "reached with it minus without it, with the 95 % interval. Runs that never met it "
         "play identically, so the difference is its own.</p>";
  if (results.empty()) return out.str() + "<p>Nothing was switched off.</p>";
  // Half the width of the axis, as a fraction. The floor of 5 points keeps tiny effects from
  // filling the plot and the scale below from dividing by zero.
  double extent = 0.05;
  for (const auto& r : results)
    extent = std::max({extent, std::abs(r.clear.low), std::abs(r.clear.high)});
  constexpr int kRowHeight = 14;
  constexpr double kLabel = 150;
  constexpr double kPlot = 420;
  const double mid = kLabel + kPlot / 2;
  // Pixels per unit of clear rate. At the floor this is 210 / 0.05 = 4200, so an effect of +0.02
  // lies 84 pixels right of the middle, at x = 444.
  const double scale = kPlot / 2 / extent;
  const int height = static_cast<int>(results.size()) * kRowHeight + 30;
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kLabel + kPlot + 70 << "' height='"
      << height << "' font-family='sans-serif' font-size='10'>";
  for (size_t i = 0; i < results.size(); ++i) {
    const auto& r = results[i];
    const double y = 10 + static_cast<double>(i) * kRowHeight;
    // An interval that touches or spans zero is drawn grey: -0.01 to 0.04 is grey, 0.01 to 0.04
    // green.
    const bool clearOfZero = r.clear.low > 0 || r.clear.high < 0;
    const char* colour = !clearOfZero ? "#999" : r.clear.mean > 0 ? "#2f7a3a" : "#c03a3a";
    out << "<text x='0' y='" << y + 10 << "'>" << escaped(r.name)
        << (r.treasure ? " (treasure)" : "") << "</text>";
    out << "<line x1='" << mid + r.clear.low * scale << "' y1='" << y + 7 << "' x2='"
        << mid + r.clear.high * scale << "' y2='" << y + 7 << "' stroke='" << colour
        << "' stroke-width='2'/>";
    out << "<circle cx='" << mid + r.clear.mean * scale << "' cy='" << y + 7 << "' r='3' fill='"
        << colour << "'/>";
    out << "<text x='" << kLabel + kPlot + 5 << "' y='" << y + 10 << "'>"
        << signedFixed(r.clear.mean * 100, 1) << "</text>";
  }
  const double axis = height - 14;
  out << "<line x1='" << mid << "' y1='0' x2='" << mid << "' y2='" << axis << "' stroke='#333'/>";
  // Labels both ends of the axis; side * extent * scale is always 210 pixels either way, whatever
  // the extent.
  for (int side : {-1, 1}) {
    out << "<text x='" << mid + side * extent * scale << "' y='" << axis + 10
        << "' text-anchor='middle'>" << signedFixed(side * extent * 100, 1) << " points</text>";
  }
  out << "</svg>";
  out << "<table><tr><th>name</th><th>kind</th><th>paired runs</th><th>runs that met it</th>"
         "<th>clear rate effect (points)</th><th>95 % interval</th><th>stage effect</th>"
         "<th>95 % interval</th></tr>";
  // Clear rates are shown in points, a fraction times 100, while stage effects stay in stages.
  for (const auto& r : results) {
    out << "<tr><td>" << escaped(r.name) << "</td><td>" << (r.treasure ? "treasure" : "card")
        << "</td><td>" << r.pairs << "</td><td>" << r.met << "</td><td>"
        << signedFixed(r.clear.mean * 100, 1) << "</td><td>" << signedFixed(r.clear.low * 100, 1)
        << " to " << signedFixed(r.clear.high * 100, 1) << "</td><td>"
        << signedFixed(r.stage.mean, 2) << "</td><td>" << signedFixed(r.stage.low, 2) << " to "
        << signedFixed(r.stage.high, 2) << "</td></tr>";
  }
  out << "</table>";
  return out.str();
}

// Keeps the order given and writes plain fractions: a clear effect shown as +2.0 in the HTML is
// 0.02 here.
std::string ablationCsv(const std::vector<AblationResult>& results) {
  std::ostringstream out;
  out << "name,kind,pairs,met,clear_effect,clear_low,clear_high,stage_effect,stage_low,"
         "stage_high\n";
  for (const auto& r : results)
    out << r.name << ',' << (r.treasure ? "treasure" : "card") << ',' << r.pairs << ',' << r.met
        << ',' << r.clear.mean << ',' << r.clear.low << ',' << r.clear.high << ',' << r.stage.mean
        << ',' << r.stage.low << ',' << r.stage.high << '\n';
  return out.str();
}

}  // namespace sim
