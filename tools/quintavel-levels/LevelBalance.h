#pragma once
// The `balance` command: plays levels with both bots over seeds on every core and writes the report
// (levels.md, levels.png, levels-runs.tsv), or replays runs of a written report and compares the numbers.

#include <filesystem>
#include <ostream>
#include <vector>

namespace qv {

struct BalanceOptions {
  std::filesystem::path assets = "assets";
  std::vector<int> levels;  ///< empty: every shipped level
  int seeds = 4;            ///< seeds 1 to this, for each bot
  int processes = 0;        ///< runs at a time; 0: one per core
  std::filesystem::path out = "docs";
  bool replay = false;    ///< replay the report's runs of `levels` instead of writing one
  bool plotOnly = false;  ///< draw the plot again from the report's runs, playing nothing
};

/// Runs the command; returns the exit status.
int balanceLevels(const BalanceOptions& options, std::ostream& out);

}  // namespace qv
