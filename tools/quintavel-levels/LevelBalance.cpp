#include "LevelBalance.h"

#include "BalanceReport.h"
#include "PlayPool.h"
#include "level/ShippedLevels.h"
#include "platform/assets/TextAssets.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace qv {
namespace {

constexpr const char* kRunsFile = "levels-runs.tsv";
constexpr const char* kReportFile = "levels.md";
constexpr const char* kPlotFile = "levels.png";

int processesFor(const BalanceOptions& options) {
  if (options.processes > 0) return options.processes;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

bool sameNumbers(const PlayResult& a, const PlayResult& b) {
  return a.won == b.won && a.turns == b.turns && a.balls == b.balls && a.stars == b.stars && a.score == b.score &&
         a.maxScore == b.maxScore;
}

std::optional<std::vector<PlayResult>> recordedRuns(const BalanceOptions& options, std::ostream& out) {
  std::string error;
  const auto path = options.out / kRunsFile;
  auto recorded = readRuns(path, error);
  if (!recorded) out << path.string() << ": error: " << error << "\n";
  return recorded;
}

int replay(const BalanceOptions& options, std::ostream& out) {
  const auto path = options.out / kRunsFile;
  const auto recorded = recordedRuns(options, out);
  if (!recorded) return 1;
  std::vector<PlayResult> chosen;
  std::vector<PlayJob> jobs;
  for (const PlayResult& run : *recorded) {
    const bool wanted =
        options.levels.empty() || std::binary_search(options.levels.begin(), options.levels.end(), run.level);
    const auto skill = BotSkill::named(run.bot);
    if (!wanted || run.seed > options.seeds || !skill) continue;
    chosen.push_back(run);
    jobs.push_back({run.level, *skill, run.seed});
  }
  const auto played = playAll(options.assets, jobs, processesFor(options));
  int differ = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    if (sameNumbers(played[i], chosen[i])) continue;
    ++differ;
    const PlayResult& a = chosen[i];
    const PlayResult& b = played[i];
    out << "level " << a.level << ", " << a.bot << " bot, seed " << a.seed << ": recorded won " << a.won << " turns "
        << a.turns << " balls " << a.balls << " stars " << a.stars << " score " << a.score << ", now won " << b.won
        << " turns " << b.turns << " balls " << b.balls << " stars " << b.stars << " score " << b.score << "\n";
  }
  out << "replayed " << played.size() << " runs: " << differ << " differ from " << path.string()
      << (differ ? " (renew the report with make balance if the change is meant)" : "") << "\n";
  return differ ? 1 : 0;
}

int replot(const BalanceOptions& options, std::ostream& out) {
  const auto recorded = recordedRuns(options, out);
  if (!recorded) return 1;
  const auto summary = summarize(*recorded);
  writeFindings(out, checkCurve(summary));
  if (!writePlot(options.out / kPlotFile, summary)) {
    out << "quintavel-levels: " << (options.out / kPlotFile).string() << " could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace

int balanceLevels(const BalanceOptions& options, std::ostream& out) {
  if (options.replay) return replay(options, out);
  if (options.plotOnly) return replot(options, out);
  std::vector<int> levels = options.levels;
  if (levels.empty())
    for (int level = 1, last = ShippedLevels::count(TextAssets(options.assets)); level <= last; ++level)
      levels.push_back(level);
  std::vector<PlayJob> jobs;
  for (const int level : levels)
    for (const BotSkill& skill : {BotSkill::strong(), BotSkill::human()})
      for (int seed = 1; seed <= options.seeds; ++seed) jobs.push_back({level, skill, seed});
  const auto start = std::chrono::steady_clock::now();
  const auto runs = playAll(options.assets, jobs, processesFor(options));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto summary = summarize(runs);

  std::error_code error;
  std::filesystem::create_directories(options.out, error);
  std::ofstream runsFile(options.out / kRunsFile);
  writeRuns(runsFile, runs);
  std::string notes;
  if (std::ifstream old(options.out / kReportFile); old) {
    std::ostringstream text;
    text << old.rdbuf();
    notes = authorsNotes(text.str());
  }
  std::ofstream report(options.out / kReportFile);
  writeMarkdown(report, summary, options.seeds, kPlotFile, notes);
  const bool plotted = writePlot(options.out / kPlotFile, summary);
  if (!runsFile || !report || !plotted) {
    out << "quintavel-levels: the report in " << options.out.string() << " could not be written\n";
    return 1;
  }
  int strongAll = 0;
  for (const LevelSummary& s : summary) strongAll += s.strongWins == s.seeds;
  out << "played " << runs.size() << " runs of " << levels.size() << " levels in " << seconds << " s on "
      << processesFor(options) << " processes; the strong bot wins " << strongAll
      << " levels with every seed; report in " << (options.out / kReportFile).string() << "\n";
  writeFindings(out, checkCurve(summary));
  return 0;
}

}  // namespace qv
