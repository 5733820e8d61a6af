#include "BalanceReport.h"

#include "platform/render/FontLibrary.h"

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

constexpr double kPlateau = 0.45;   // the hard plateau's win rate
constexpr double kFallLevels = 80;  // levels over which the target falls most of the way
constexpr int kRestEvery = 10;      // every tenth level is a rest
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
  /// `text` in colour `c` at `size` pixels, its left (align 0), centre (1) or right (2) edge at x, its middle at y.
  void text(FontLibrary& fonts, std::string_view text, int x, int y, int size, Rgb c, int align = 0) {
    const Image glyphs = fonts.render(text, size);
    const int left = x - align * glyphs.width() / 2, top = y - glyphs.height() / 2;
    for (int row = 0; row < glyphs.height(); ++row)
      for (int col = 0; col < glyphs.width(); ++col) {
        const int px = left + col, py = top + row;
        const int a = glyphs.at(col, row).a;
        if (a == 0 || px < 0 || py < 0 || px >= surface_->w || py >= surface_->h) continue;
        auto* pixel = static_cast<Uint32*>(surface_->pixels) + py * surface_->pitch / 4 + px;
        Uint8 r, g, b;
        SDL_GetRGB(*pixel, surface_->format, &r, &g, &b);
        const auto mix = [a](Uint8 over, Uint8 under) {
          return static_cast<Uint8>((over * a + under * (255 - a)) / 255);
        };
        *pixel = SDL_MapRGB(surface_->format, mix(c.r, r), mix(c.g, g), mix(c.b, b));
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
      if (run->maxScore > 0)
        s.bestScoreShare = std::max(s.bestScoreShare, static_cast<double>(run->score) / run->maxScore);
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

CurveFindings checkCurve(const std::vector<LevelSummary>& levels) {
  CurveFindings found;
  std::map<int, double> rates;
  for (const LevelSummary& s : levels) rates[s.level] = s.humanWinRate();
  for (const auto& [level, rate] : rates) {
    if (std::abs(rate - targetWinRate(level)) > kTargetTolerance) found.offTarget.push_back(level);
    if (const auto before = rates.find(level - 1); before != rates.end()) {
      const double jump = std::abs(rate - before->second) - std::abs(targetWinRate(level) - targetWinRate(level - 1));
      if (jump > kJumpAllowance + 1e-9) found.jumps.push_back(level);
      if (jump > found.largestJump) found.largestJump = jump, found.largestJumpAt = level;
    }
    if (level % kRestEvery != 0) continue;
    double stretch = 0;
    int measured = 0;
    for (int l = level - kRestEvery + 1; l < level; ++l)
      if (const auto it = rates.find(l); it != rates.end()) stretch += it->second, ++measured;
    if (measured && rate * measured < stretch - 1e-9) found.tiredRests.push_back(level);
  }
  return found;
}

void writeFindings(std::ostream& out, const CurveFindings& findings) {
  const auto list = [&out](const char* rule, const std::vector<int>& levels) {
    if (levels.empty()) return;
    out << "- " << rule << ": " << levels.size() << " (";
    for (std::size_t i = 0; i < levels.size(); ++i) out << (i ? ", " : "") << levels[i];
    out << ")\n";
  };
  list("off the target curve", findings.offTarget);
  list("jumps from the level before beyond the allowance", findings.jumps);
  list("rests harder than the stretch before them", findings.tiredRests);
}

std::string authorsNotes(const std::string& report) {
  const std::size_t from = report.find(std::string("\n") + std::string(kNotesHeading));
  if (from == std::string::npos) return {};
  const std::size_t to = report.find("\n## Levels\n", from + 1);
  return report.substr(from + 1, to == std::string::npos ? std::string::npos : to - from);
}

void writeMarkdown(std::ostream& out, const std::vector<LevelSummary>& levels, int seeds, const std::string& plotName,
                   const std::string& notes) {
  int strongAll = 0, humanHalfTwoStars = 0, threeReachable = 0;
  std::array<int, 4> strongBest{}, humanTypical{};
  for (const LevelSummary& s : levels) {
    strongAll += s.strongWins == s.seeds;
    threeReachable += s.strongBestStars == 3;
    humanHalfTwoStars += s.humanTypicalStars >= 2;
    ++strongBest[static_cast<std::size_t>(s.strongBestStars)];
    ++humanTypical[static_cast<std::size_t>(s.humanTypicalStars)];
  }
  const CurveFindings findings = checkCurve(levels);
  out << "# Level balance\n\n"
      << "Written by `make balance` (`quintavel-levels balance`): every level played by the strong bot and the "
         "human-like bot (`--autoplay human`: two bounces of look-ahead, up to 2 degrees of aim error, a player's "
         "reaction time) with seeds 1 to "
      << seeds
      << ". The same seeds give the same numbers on any machine; `make test` replays a sample of these runs "
         "against `levels-runs.tsv`.\n\n"
      << "## Target\n\n"
      << "The human-like bot's win rate should follow `target(L) = 0.45 + 0.55 * exp(-(L - 1) / 80)`: 100% at level 1, "
         "falling smoothly towards a hard plateau of 45%; every tenth level is a rest, 0.25 above the curve (at most "
         "100%). A level ships only when the strong bot wins it with every seed and reaches 3 stars with at least "
         "one. Every `balance` run checks the curve's rules and lists the levels that break them under Findings:\n\n"
      << "- **On the curve**: the measured rate lies within " << kTargetTolerance << " of the target (with " << seeds
      << " seeds a rate moves in steps of " << 1.0 / std::max(1, seeds) << ").\n"
      << "- **No jump**: from one level to the next the rate changes by at most " << kJumpAllowance
      << " more than the target does.\n"
      << "- **A rest after each hard stretch**: the human-like bot wins each tenth level at least as often as it "
         "wins the nine before it, on average.\n\n"
      << "![win rate and stars per level](" << plotName << ")\n\n"
      << "The plot: grey band, the target and its tolerance; blue dots, each level's human-like win rate; light "
         "blue, its mean over ten levels; gold, the strong bot's best stars (top = 3); green, the human-like bot's "
         "typical stars.\n\n"
      << "## Summary\n\n"
      << "- Levels: " << levels.size() << "\n"
      << "- The strong bot wins with every seed: " << strongAll << " of " << levels.size() << "\n"
      << "- 3 stars reached by the strong bot with at least one seed: " << threeReachable << "\n"
      << "- The human-like bot's typical stars are 2 or more: " << humanHalfTwoStars << "\n"
      << "- Strong bot's best stars, 0/1/2/3: " << strongBest[0] << " / " << strongBest[1] << " / " << strongBest[2]
      << " / " << strongBest[3] << "\n"
      << "- Human-like bot's typical stars, 0/1/2/3: " << humanTypical[0] << " / " << humanTypical[1] << " / "
      << humanTypical[2] << " / " << humanTypical[3] << "\n"
      << "- Off the target curve: " << findings.offTarget.size() << "\n"
      << "- Jumps beyond the allowance: " << findings.jumps.size()
      << "; the largest beyond the target's own change: " << std::fixed << std::setprecision(2) << findings.largestJump
      << (findings.largestJumpAt ? " (into level " + std::to_string(findings.largestJumpAt) + ")" : "") << "\n"
      << "- Rests harder than the stretch before them: " << findings.tiredRests.size() << "\n\n"
      << "## Findings\n\n";
  std::ostringstream broken;
  writeFindings(broken, findings);
  out << (broken.str().empty() ? "Every level keeps the curve's rules.\n" : broken.str()) << "\n"
      << notes << "## Levels\n\n"
      << "Wins are out of the seeds; stars best/typical; turns are median volleys; balls the strong bot's median at "
         "the end; score the best run's share of the third star's score; difficulty 0 to 100 (80% how often the "
         "human-like bot loses, 20% how far its typical stars are from 3).\n\n"
      << "| level | strong wins | strong stars | human wins | human stars | target | turns s/h | balls | score | "
         "difficulty |\n"
      << "|---:|---:|:---:|---:|:---:|---:|---:|---:|---:|---:|\n";
  for (const LevelSummary& s : levels)
    out << "| " << s.level << " | " << s.strongWins << "/" << s.seeds << " | " << s.strongBestStars << "/"
        << s.strongTypicalStars << " | " << s.humanWins << "/" << s.seeds << " | " << s.humanBestStars << "/"
        << s.humanTypicalStars << " | " << std::lround(100 * targetWinRate(s.level)) << "% | " << s.strongTurns << "/"
        << s.humanTurns << " | " << s.strongBalls << " | " << std::lround(100 * s.bestScoreShare) << "% | "
        << s.difficulty << " |\n";
}

bool writePlot(const std::filesystem::path& path, const std::vector<LevelSummary>& levels) {
  constexpr int kWidth = 1400, kHeight = 664;
  constexpr int kLeft = 100, kRight = 90, kTop = 70, kBottom = 144;
  constexpr Rgb kBackground{22, 26, 44}, kBand{52, 58, 80}, kGrid{70, 76, 100}, kTarget{190, 190, 200},
      kHumanRate{80, 150, 255}, kHumanMean{170, 215, 255}, kStrongStars{250, 200, 60}, kHumanStars{90, 210, 120},
      kLabel{200, 204, 220};
  Canvas canvas(kWidth, kHeight);
  if (!canvas.ok() || levels.empty()) return false;
  FontLibrary fonts;
  canvas.fill(0, 0, kWidth, kHeight, kBackground);
  const int last = levels.back().level;
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  const auto x = [&](double level) { return kLeft + plotW * (level - 1) / std::max(1, last - 1); };
  const auto y = [&](double share) { return kTop + plotH * (1 - share); };
  for (int level = 1; level <= last; ++level) {
    const double t = targetWinRate(level);
    const double top = y(std::min(1.0, t + kTargetTolerance)), bottom = y(std::max(0.0, t - kTargetTolerance));
    const int left = static_cast<int>(std::max<double>(kLeft, x(level - 0.5)));
    const int right = static_cast<int>(std::min<double>(kWidth - kRight, x(level + 0.5)));
    canvas.fill(left, static_cast<int>(top), std::max(1, right - left + 1), static_cast<int>(bottom - top), kBand);
  }
  for (int tick = 0; tick <= 4; ++tick) {
    canvas.line(kLeft, y(tick / 4.0), kWidth - kRight, y(tick / 4.0), kGrid, 1);
    canvas.text(fonts, std::to_string(25 * tick) + "%", kLeft - 10, static_cast<int>(y(tick / 4.0)), 15, kLabel, 2);
  }
  for (int stars = 0; stars <= 3; ++stars) {
    const int at = static_cast<int>(y(stars / 3.0));
    canvas.line(kWidth - kRight, at, kWidth - kRight + 6, at, kLabel, 1);
    canvas.text(fonts, std::to_string(stars) + (stars == 1 ? " star" : " stars"), kWidth - kRight + 10, at, 15, kLabel);
  }
  // Level ticks at a round step that leaves about ten labels.
  int step = 1;
  for (const int round : {5, 10, 25, 50, 100, 250, 500})
    if (last / step > 10) step = round;
  const int axisY = static_cast<int>(y(0));
  for (int level = 1; level <= last; level = level == 1 && step > 1 ? step : level + step) {
    const int at = static_cast<int>(x(level));
    canvas.line(at, axisY, at, axisY + 6, kLabel, 1);
    canvas.text(fonts, std::to_string(level), at, axisY + 18, 15, kLabel, 1);
  }
  canvas.text(fonts, "level", kLeft + static_cast<int>(plotW / 2), axisY + 42, 16, kLabel, 1);
  canvas.text(fonts, "win rate", kLeft - 10, kTop - 20, 15, kLabel, 2);
  canvas.text(fonts, "stars", kWidth - kRight + 10, kTop - 20, 15, kLabel);
  canvas.text(fonts, "Level balance: human-like win rate and stars per level, against the target", kLeft, 26, 20,
              {235, 236, 245});

  for (int level = 2; level <= last; ++level)
    canvas.line(x(level - 1), y(targetWinRate(level - 1)), x(level), y(targetWinRate(level)), kTarget, 2);
  // Each level's rate as a dot (with few seeds it jumps between steps), and its mean over ten levels as the line
  // the eye follows against the target.
  constexpr std::size_t kMeanOf = 10;
  double sum = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& s = levels[i];
    canvas.fill(static_cast<int>(x(s.level)) - 1, static_cast<int>(y(s.humanWinRate())) - 1, 3, 3, kHumanRate);
    sum += s.humanWinRate() - (i >= kMeanOf ? levels[i - kMeanOf].humanWinRate() : 0);
    if (i + 1 > kMeanOf) {
      const double before = (sum - s.humanWinRate() + levels[i - kMeanOf].humanWinRate()) / kMeanOf;
      const double middle = s.level - kMeanOf / 2.0;
      canvas.line(x(middle - 1), y(before), x(middle), y(sum / kMeanOf), kHumanMean, 3);
    }
    canvas.fill(static_cast<int>(x(s.level)) - 2, static_cast<int>(y(s.strongBestStars / 3.0)) - 8, 5, 5, kStrongStars);
    canvas.fill(static_cast<int>(x(s.level)) - 2, static_cast<int>(y(s.humanTypicalStars / 3.0)) + 4, 5, 5,
                kHumanStars);
  }

  struct Entry {
    const char* name;
    Rgb colour;
    int swatchHeight;
  };
  const std::string band =
      std::string("target band: target \u00b1 ") + std::to_string(std::lround(100 * kTargetTolerance)) + " points";
  const Entry legend[] = {{band.c_str(), kBand, 14},
                          {"target win rate", kTarget, 3},
                          {"human-like win rate", kHumanRate, 3},
                          {"its mean over ten levels", kHumanMean, 3},
                          {"strong bot's best stars", kStrongStars, 6},
                          {"human-like typical stars", kHumanStars, 6}};
  // As many entries to a row as fit, a second row for the rest.
  int legendY = kHeight - 52;
  int legendX = kLeft;
  for (const Entry& entry : legend) {
    const int width = 34 + fonts.render(entry.name, 15).width();
    if (legendX > kLeft && legendX + width > kWidth - kRight) legendX = kLeft, legendY += 26;
    canvas.fill(legendX, legendY - entry.swatchHeight / 2, 26, entry.swatchHeight, entry.colour);
    canvas.text(fonts, entry.name, legendX + 34, legendY, 15, kLabel);
    legendX += width + 30;
  }
  return canvas.save(path);
}

}  // namespace qv
