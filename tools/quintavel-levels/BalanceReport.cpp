#include "BalanceReport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

namespace qv {
namespace {

constexpr double kPlateau = 0.45;     // the hard plateau's win rate
constexpr double kFallLevels = 80;    // levels over which the target falls most of the way
constexpr int kRestEvery = 10;        // every tenth level is a rest
constexpr double kRestLift = 0.25;
constexpr std::string_view kHuman = "human";

int median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Rgb {
  Uint8 r, g, b;
};

class Canvas {
 public:
  Canvas(int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Canvas() { SDL_FreeSurface(surface_); }
  bool ok() const { return surface_ != nullptr; }
  void fill(int x, int y, int w, int h, Rgb c) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface_, &rect, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
  }
  void line(double x0, double y0, double x1, double y1, Rgb c, int thickness) {
    const int steps = std::max(1, static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      fill(static_cast<int>(x0 + (x1 - x0) * t) - thickness / 2, static_cast<int>(y0 + (y1 - y0) * t) - thickness / 2,
           thickness, thickness, c);
    }
  }
  bool save(const std::filesystem::path& path) { return IMG_SavePNG(surface_, path.string().c_str()) == 0; }

 private:
  SDL_Surface* surface_;
};

}  // namespace

double targetWinRate(int level) {
  const double fall = kPlateau + (1 - kPlateau) * std::exp(-(level - 1) / kFallLevels);
  return level % kRestEvery == 0 ? std::min(1.0, fall + kRestLift) : fall;
}

std::vector<LevelSummary> summarize(const std::vector<PlayResult>& runs) {
  std::map<int, std::vector<const PlayResult*>> byLevel;
  for (const PlayResult& run : runs) byLevel[run.level].push_back(&run);
  std::vector<LevelSummary> levels;
  for (const auto& [level, list] : byLevel) {
    LevelSummary s;
    s.level = level;
    std::vector<int> strongStars, humanStars, strongTurns, humanTurns, strongBalls;
    for (const PlayResult* run : list) {
      const bool human = run->bot == kHuman;
      if (!human) ++s.seeds;
      (human ? s.humanWins : s.strongWins) += run->won;
      (human ? humanStars : strongStars).push_back(run->stars);
      (human ? humanTurns : strongTurns).push_back(run->turns);
      if (!human) strongBalls.push_back(run->balls);
      if (run->maxScore > 0) s.bestScoreShare = std::max(s.bestScoreShare, static_cast<double>(run->score) / run->maxScore);
    }
    s.strongBestStars = strongStars.empty() ? 0 : *std::max_element(strongStars.begin(), strongStars.end());
    s.humanBestStars = humanStars.empty() ? 0 : *std::max_element(humanStars.begin(), humanStars.end());
    s.strongTypicalStars = median(strongStars);
    s.humanTypicalStars = median(humanStars);
    s.strongTurns = median(strongTurns);
    s.humanTurns = median(humanTurns);
    s.strongBalls = median(strongBalls);
    const double humanRate = humanStars.empty() ? 0 : static_cast<double>(s.humanWins) / humanStars.size();
    // Mostly how often a player loses; the rest, how far the typical player stays from 3 stars.
    s.difficulty = static_cast<int>(std::lround(100 * (0.8 * (1 - humanRate) + 0.2 * (1 - s.humanTypicalStars / 3.0))));
    levels.push_back(s);
  }
  return levels;
}

void writeRuns(std::ostream& out, const std::vector<PlayResult>& runs) {
  out << "level\tbot\tseed\twon\tturns\tballs\tstars\tscore\tmaxScore\n";
  for (const PlayResult& r : runs)
    out << r.level << '\t' << r.bot << '\t' << r.seed << '\t' << r.won << '\t' << r.turns << '\t' << r.balls << '\t'
        << r.stars << '\t' << r.score << '\t' << r.maxScore << '\n';
}

std::optional<std::vector<PlayResult>> readRuns(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::vector<PlayResult> runs;
  std::string line;
  std::getline(in, line);  // the header
  for (int number = 2; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    PlayResult r;
    if (!(fields >> r.level >> r.bot >> r.seed >> r.won >> r.turns >> r.balls >> r.stars >> r.score >> r.maxScore)) {
      error = "line " + std::to_string(number) + " is not a run";
      return std::nullopt;
    }
    runs.push_back(r);
  }
  return runs;
}

void writeMarkdown(std::ostream& out, const std::vector<LevelSummary>& levels, int seeds, const std::string& plotName) {
  int strongAll = 0, humanHalfTwoStars = 0, threeReachable = 0;
  std::array<int, 4> strongBest{}, humanTypical{};
  double largestJump = 0;
  int jumpAt = 0, offTarget = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& s = levels[i];
    strongAll += s.strongWins == s.seeds;
    threeReachable += s.strongBestStars == 3;
    humanHalfTwoStars += s.humanTypicalStars >= 2;
    ++strongBest[static_cast<std::size_t>(s.strongBestStars)];
    ++humanTypical[static_cast<std::size_t>(s.humanTypicalStars)];
    offTarget += std::abs(s.humanWinRate() - targetWinRate(s.level)) > kTargetTolerance;
    if (i > 0 && levels[i - 1].level + 1 == s.level) {
      const double jump = std::abs(s.humanWinRate() - levels[i - 1].humanWinRate()) - std::abs(targetWinRate(s.level) - targetWinRate(s.level - 1));
      if (jump > largestJump) largestJump = jump, jumpAt = s.level;
    }
  }
  out << "# Level balance\n\n"
      << "Written by `make balance` (`quintavel-levels balance`): every level played by the strong bot and the "
         "human-like bot (`--autoplay human`: two bounces of look-ahead, up to 2 degrees of aim error, a player's "
         "reaction time) with seeds 1 to "
      << seeds << ". The same seeds give the same numbers on any machine; `make test` replays a sample of these runs "
         "against `levels-runs.tsv`.\n\n"
      << "## Target\n\n"
      << "The human-like bot's win rate should follow `target(L) = 0.45 + 0.55 * exp(-(L - 1) / 80)`: 100% at level 1, "
         "falling smoothly towards a hard plateau of 45%; every tenth level is a rest, 0.25 above the curve (at most "
         "100%). A level is on the curve when its measured rate lies within "
      << kTargetTolerance
      << " of the target (with few seeds a rate moves in steps of 1/seeds). A level ships only when the strong bot "
         "wins it with every seed and reaches 3 stars with at least one.\n\n"
      << "![win rate and stars per level](" << plotName << ")\n\n"
      << "The plot: grey band, the target and its tolerance; blue, the human-like win rate; gold, the strong bot's "
         "best stars (top = 3); green, the human-like bot's typical stars.\n\n"
      << "## Summary\n\n"
      << "- Levels: " << levels.size() << "\n"
      << "- The strong bot wins with every seed: " << strongAll << " of " << levels.size() << "\n"
      << "- 3 stars reached by the strong bot with at least one seed: " << threeReachable << "\n"
      << "- The human-like bot's typical stars are 2 or more: " << humanHalfTwoStars << "\n"
      << "- Strong bot's best stars, 0/1/2/3: " << strongBest[0] << " / " << strongBest[1] << " / " << strongBest[2]
      << " / " << strongBest[3] << "\n"
      << "- Human-like bot's typical stars, 0/1/2/3: " << humanTypical[0] << " / " << humanTypical[1] << " / "
      << humanTypical[2] << " / " << humanTypical[3] << "\n"
      << "- Off the target curve: " << offTarget << "\n"
      << "- Largest jump between neighbours beyond the target's own: " << std::fixed << std::setprecision(2)
      << largestJump << (jumpAt ? " (into level " + std::to_string(jumpAt) + ")" : "") << "\n\n"
      << "## Levels\n\n"
      << "Wins are out of the seeds; stars best/typical; turns are median volleys; balls the strong bot's median at "
         "the end; score the best run's share of the third star's score; difficulty 0 to 100 (80% how often the "
         "human-like bot loses, 20% how far its typical stars are from 3).\n\n"
      << "| level | strong wins | strong stars | human wins | human stars | target | turns s/h | balls | score | difficulty |\n"
      << "|---:|---:|:---:|---:|:---:|---:|---:|---:|---:|---:|\n";
  for (const LevelSummary& s : levels)
    out << "| " << s.level << " | " << s.strongWins << "/" << s.seeds << " | " << s.strongBestStars << "/"
        << s.strongTypicalStars << " | " << s.humanWins << "/" << s.seeds << " | " << s.humanBestStars << "/"
        << s.humanTypicalStars << " | " << std::lround(100 * targetWinRate(s.level)) << "% | " << s.strongTurns << "/"
        << s.humanTurns << " | " << s.strongBalls << " | " << std::lround(100 * s.bestScoreShare) << "% | "
        << s.difficulty << " |\n";
}

bool writePlot(const std::filesystem::path& path, const std::vector<LevelSummary>& levels) {
  constexpr int kWidth = 1400, kHeight = 520, kMargin = 40;
  Canvas canvas(kWidth, kHeight);
  if (!canvas.ok() || levels.empty()) return false;
  canvas.fill(0, 0, kWidth, kHeight, {22, 26, 44});
  const int last = levels.back().level;
  const double plotW = kWidth - 2 * kMargin, plotH = kHeight - 2 * kMargin;
  const auto x = [&](double level) { return kMargin + plotW * (level - 1) / std::max(1, last - 1); };
  const auto y = [&](double share) { return kMargin + plotH * (1 - share); };
  for (int level = 1; level <= last; ++level) {
    const double t = targetWinRate(level);
    const double top = y(std::min(1.0, t + kTargetTolerance)), bottom = y(std::max(0.0, t - kTargetTolerance));
    canvas.fill(static_cast<int>(x(level)), static_cast<int>(top), std::max(1, static_cast<int>(plotW / last) + 1),
                static_cast<int>(bottom - top), {52, 58, 80});
  }
  for (int tick = 0; tick <= 4; ++tick) canvas.line(kMargin, y(tick / 4.0), kWidth - kMargin, y(tick / 4.0), {70, 76, 100}, 1);
  for (int level = 2; level <= last; ++level)
    canvas.line(x(level - 1), y(targetWinRate(level - 1)), x(level), y(targetWinRate(level)), {190, 190, 200}, 2);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& s = levels[i];
    if (i > 0)
      canvas.line(x(levels[i - 1].level), y(levels[i - 1].humanWinRate()), x(s.level), y(s.humanWinRate()), {80, 150, 255}, 2);
    canvas.fill(static_cast<int>(x(s.level)) - 2, static_cast<int>(y(s.strongBestStars / 3.0)) - 8, 5, 5, {250, 200, 60});
    canvas.fill(static_cast<int>(x(s.level)) - 2, static_cast<int>(y(s.humanTypicalStars / 3.0)) + 4, 5, 5, {90, 210, 120});
  }
  return canvas.save(path);
}

}  // namespace qv
