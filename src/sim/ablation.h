// Switch-off experiments: the same seeds played again with one card or treasure taken out of
// the game, so the difference in clear rate and stage reached is that thing's own effect.
//
// A treasure is kept in every draw but does nothing (its effects are zero): every draw, price
// and choice stays the same, and a run that never owns it plays byte for byte as before. A card
// stays in every draw too, but no tile of it can be taken, bought or upgraded into: the player
// meets an offer with one choice fewer. Taking either out of the draws instead would reshuffle
// every later offer of every run, and the difference would drown in that noise.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "autoplay/policy.h"
#include "sim/run_record.h"

struct Catalogs;
struct GameContext;

namespace sim {

/// What a run leaves out: one card or one treasure by its name in the data, or nothing.
struct Withheld {
  std::string card;
  std::string treasure;
  bool empty() const { return card.empty() && treasure.empty(); }
};

/// The card or treasure called `name`; throws std::invalid_argument for a name that is neither
/// an offered card nor a treasure.
Withheld withheldByName(const Catalogs& catalogs, const std::string& name);
/// Every card the shops and rewards offer, then every treasure, each by name.
std::vector<std::string> everyAblatable(const Catalogs& catalogs);

/// Zeroes the withheld treasure's effects in `catalogs`.
void silenceTreasure(Catalogs& catalogs, const Withheld& withheld);

/// A policy's controls that refuse every action that would bring the withheld card into the
/// deck (its reward tile, its shop offer, an upgrade into it), and note each card that some
/// accepted action could have brought, withheld or not.
class WithholdingControls : public autoplay::Controls {
 public:
  WithholdingControls(autoplay::Controls& inner, const engine::Engine& engine,
                      const GameContext& context, std::string card)
      : inner_(inner), engine_(engine), context_(context), card_(std::move(card)) {}
  std::vector<play::Action> available() const override;
  bool issue(const play::Action& action) override;
  /// Cards within reach at some moment of the run, by name.
  const std::set<std::string>& reachable() const { return reachable_; }

 private:
  /// The card `action` would bring into the deck, or "".
  std::string cardBrought(const play::Action& action) const;

  autoplay::Controls& inner_;
  const engine::Engine& engine_;
  const GameContext& context_;
  std::string card_;
  mutable std::set<std::string> reachable_;
};

/// A run could differ from its unablated twin only if it met the withheld thing: the card was
/// within reach, or the treasure was owned.
bool metWithheld(const RunRecord& run, const Withheld& withheld);

/// A paired effect: the mean over runs of (unablated − ablated), with its 95 % interval.
struct PairedEffect {
  double mean = 0;
  double low = 0;
  double high = 0;
};

/// One thing's switch-off result over the runs both sides finished.
struct AblationResult {
  std::string name;
  bool treasure = false;
  int pairs = 0;       ///< runs finished on both sides
  int met = 0;         ///< of those, runs that met it (the others play identically)
  PairedEffect clear;  ///< clear rate, as a fraction
  PairedEffect stage;  ///< stage reached
};

/// The mean of `differences` and its 95 % interval (normal approximation).
PairedEffect pairedEffect(const std::vector<double>& differences);

/// Pairs `base` with `ablated` by seed (runs that crashed or hung on either side are left out).
AblationResult compareRuns(const std::string& name, bool treasure,
                           const std::vector<RunRecord>& base,
                           const std::vector<RunRecord>& ablated, const Withheld& withheld);

/// The ranking as an HTML section: a chart of each effect with its interval, then a table.
std::string ablationHtml(std::vector<AblationResult> results);
/// The same as CSV rows under a header.
std::string ablationCsv(const std::vector<AblationResult>& results);

}  // namespace sim
