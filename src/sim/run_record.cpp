/*
 * Converts run records to and from single CSV rows and gives each outcome its word. toCsvRow and
 * fromCsvRow are mirror images tied together by column position alone, so a change to one column
 * touches csvHeader, kColumns, the writer and the indices in the reader at once. Lists sit inside
 * a cell with their own separator, and reading is strict: a cell that does not parse in full
 * refuses the whole row.
 */
#include "sim/run_record.h"

#include <charconv>
#include <sstream>

namespace sim {

namespace {

constexpr int kColumns = 18;

// Lists inside a cell are joined by ';' (names hold no ';' or ',').
std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ';';
    out += item;
  }
  return out;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, by)) out.push_back(item);
  // getline gives no item after a trailing separator, so the last empty one is added here: "a,"
  // yields "a" and "". Without it a row with an empty hung reason would have 17 cells and be
  // refused.
  if (!text.empty() && text.back() == by) out.emplace_back();
  return out;
}

template <class T>
bool number(const std::string& text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be used up, so "12x" and an empty cell both fail.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool decimal(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    // stod throws on text with no number and on values out of range; both count as a cell that
    // does not parse.
    return false;
  }
}

}  // namespace

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Cleared:
      return "cleared";
    case Outcome::Lost:
      return "lost";
    case Outcome::Crashed:
      return "crashed";
    case Outcome::Hung:
      return "hung";
  }
  return "lost";
}

bool parseOutcome(const std::string& name, Outcome& outcome) {
  // Compares against outcomeName, so the words are spelled in one place. An unknown word leaves
  // outcome unchanged.
  for (Outcome o : {Outcome::Cleared, Outcome::Lost, Outcome::Crashed, Outcome::Hung}) {
    if (name == outcomeName(o)) {
      outcome = o;
      return true;
    }
  }
  return false;
}

std::string csvHeader() {
  return "seed,mode,result,stage,score,rubies,deck,treasures,offered,picked,game_seconds,"
         "cpu_seconds,hp_by_stage,chest_stages,chests_broken,action_log,reachable,hung_reason";
}

std::string toCsvRow(const RunRecord& r) {
  std::ostringstream out;
  std::vector<std::string> hp;
  // Each battle becomes "stage:hp", so stage 3 with 45 HP is written as "3:45".
  for (auto [stage, value] : r.hpByStage)
    hp.push_back(std::to_string(stage) + ":" + std::to_string(value));
  out << r.seed << ',' << r.mode << ',' << outcomeName(r.outcome) << ',' << r.stage << ','
      << r.score << ',' << r.rubies << ',' << joined(r.deck) << ',' << joined(r.treasures) << ','
      << joined(r.offered) << ',' << joined(r.picked) << ',' << r.gameSeconds << ',' << r.cpuSeconds
      << ',' << joined(hp) << ',' << r.chestStages << ',' << r.chestsBroken << ',' << r.actionLog
      << ',' << joined(r.reachable) << ',' << r.hungReason;
  return out.str();
}

bool fromCsvRow(const std::string& row, RunRecord& r) {
  auto cells = split(row, ',');
  // A stray comma in any cell changes the count and is caught here. The header line has 18 cells
  // as well, but fails later because "seed" is not a number.
  if (cells.size() != kColumns) return false;
  auto list = [](const std::string& cell) {
    return cell.empty() ? std::vector<std::string>{} : split(cell, ';');
  };
  r = RunRecord{};
  r.mode = cells[1];
  r.deck = list(cells[6]);
  r.treasures = list(cells[7]);
  r.offered = list(cells[8]);
  r.picked = list(cells[9]);
  r.actionLog = cells[15];
  r.reachable = list(cells[16]);
  r.hungReason = cells[17];
  for (const auto& entry : list(cells[12])) {
    auto colon = entry.find(':');
    int stage = 0;
    int hp = 0;
    if (colon == std::string::npos || !number(entry.substr(0, colon), stage) ||
        !number(entry.substr(colon + 1), hp))
      return false;
    r.hpByStage.emplace_back(stage, hp);
  }
  // Stops at the first cell that fails, so after false the record is partly filled and must not be
  // used.
  return number(cells[0], r.seed) && parseOutcome(cells[2], r.outcome) &&
         number(cells[3], r.stage) && number(cells[4], r.score) && number(cells[5], r.rubies) &&
         decimal(cells[10], r.gameSeconds) && decimal(cells[11], r.cpuSeconds) &&
         number(cells[13], r.chestStages) && number(cells[14], r.chestsBroken);
}

}  // namespace sim
