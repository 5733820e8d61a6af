#pragma once
// The balance report: every run's numbers, a line per level summed over its seeds, the difficulty
// target the levels are held to, and the plot of the curve.

#include "LevelPlay.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The human-like bot's win rate a level should have: 1 at level 1, falling smoothly towards a hard
/// plateau, with a rest level (easier) every tenth level.
double targetWinRate(int level);
/// How far a level's measured rate may lie from the target.
inline constexpr double kTargetTolerance = 0.35;
/// How much more than the target's own change the rate may change from one level to the next.
inline constexpr double kJumpAllowance = 0.25;

/// One level's runs summed up.
struct LevelSummary {
  int level = 0;
  int seeds = 0;
  int strongWins = 0, humanWins = 0;
  int strongBestStars = 0, strongTypicalStars = 0;
  int humanBestStars = 0, humanTypicalStars = 0;
  int strongTurns = 0, humanTurns = 0;  ///< median volleys
  int strongBalls = 0;                  ///< median balls at the end
  double bestScoreShare = 0;            ///< the best score of any run against the third star's score
  int difficulty = 0;                   ///< 0 (every human-like run wins at 3 stars) to 100

  double humanWinRate() const { return seeds ? static_cast<double>(humanWins) / seeds : 0; }
};

/// Sums up `runs` per level, in level order.
std::vector<LevelSummary> summarize(const std::vector<PlayResult>& runs);

/// Where measured levels break the curve's rules, each list in level order.
struct CurveFindings {
  std::vector<int> offTarget;   ///< further from the target than the tolerance
  std::vector<int> jumps;       ///< levels whose rate moved from the one before by more than the allowance
  std::vector<int> tiredRests;  ///< rest levels the human-like bot wins less often than the stretch before them
  double largestJump = 0;       ///< beyond the target's own change
  int largestJumpAt = 0;
};
CurveFindings checkCurve(const std::vector<LevelSummary>& levels);
/// The findings, a line per rule that some level breaks.
void writeFindings(std::ostream& out, const CurveFindings& findings);

/// One line per run, tab-separated, with a header line.
void writeRuns(std::ostream& out, const std::vector<PlayResult>& runs);
/// The runs of a file written by writeRuns, or nothing with the reason.
std::optional<std::vector<PlayResult>> readRuns(const std::filesystem::path& path, std::string& error);

/// Where the level authors' own section of the report begins; it runs up to the table and every report keeps it.
inline constexpr std::string_view kNotesHeading = "## Notes\n";
/// The authors' section of a report's text (from kNotesHeading to the table), or nothing.
std::string authorsNotes(const std::string& report);

/// The report in Markdown: the target, the summary, the findings, the authors' `notes` and a table line per level.
void writeMarkdown(std::ostream& out, const std::vector<LevelSummary>& levels, int seeds, const std::string& plotName,
                   const std::string& notes);

/// Draws the human-like win rate and the stars per level beside the target; false when it cannot be written.
bool writePlot(const std::filesystem::path& path, const std::vector<LevelSummary>& levels);

}  // namespace qv
