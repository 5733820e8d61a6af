// libFuzzer target: a ball-count asset and a level text (split at the first NUL byte; without one the bytes
// are both). Whatever the checker lets the game play, the game's own reading must survive: cells to place,
// a value for each, block values that a hit cannot wrap round, a ball count that extra balls and the remote
// bonus cannot overflow. And the game's one-line verdict agrees with the checker's report of the whole file.

#include "FuzzSupport.h"
#include "level/LevelText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The remote ball bonus's ceiling, far above what it is set to.
constexpr std::int64_t kMostBonus = 1000;

void checkDiagnostics(const std::vector<qv::LevelDiagnostic>& found, std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const qv::LevelDiagnostic& d : found) {
    qv::fuzz::check(d.line >= 1 && d.line <= lines && d.column >= 1, "a diagnostic points inside the text");
    qv::fuzz::check(!d.message.empty(), "a diagnostic says what is wrong");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = qv::fuzz::textOf(data, size);
  const std::size_t split = input.find('\0');
  const std::string_view counts = split == std::string_view::npos ? input : input.substr(0, split);
  const std::string_view text = split == std::string_view::npos ? input : input.substr(split + 1);

  const auto levelFound = qv::checkLevelText(text);
  const auto countFound = qv::checkBallStarting(counts);
  checkDiagnostics(levelFound, text);
  checkDiagnostics(countFound, counts);

  // The game's verdict for each level of the count file against the checker's report.
  const auto ballCounts = qv::parseBallCounts(counts);
  const bool textPlayable = std::none_of(levelFound.begin(), levelFound.end(), [](const qv::LevelDiagnostic& d) {
    return d.severity == qv::LevelDiagnostic::Severity::error;
  });
  const int levels = static_cast<int>(std::min<std::size_t>(ballCounts.size(), 8));
  for (int level = 1; level <= levels; ++level) {
    const bool lineRefused = std::any_of(countFound.begin(), countFound.end(), [level](const qv::LevelDiagnostic& d) {
      return d.line == level && d.severity == qv::LevelDiagnostic::Severity::error;
    });
    const bool playable = !qv::unplayableReason(level, text, counts);
    qv::fuzz::check(playable == (!lineRefused && textPlayable), "the game refuses exactly what the checker refuses");
  }

  if (qv::unplayableReason(1, text, counts)) return 0;
  // Played: the game's own reading of what the checker passed.
  const auto codes = qv::parseCellCodes(text);
  const auto values = qv::parseCellValues(text);
  qv::fuzz::check(!codes.empty(), "a played level has cells");
  qv::fuzz::check(values.size() >= codes.size(), "every played cell has a value");
  std::int64_t extraBalls = 0;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == 21) ++extraBalls;
    if (!qv::isBlockCode(codes[i])) continue;
    // A block is worn down one hit at a time: its value must stay far from where a hit wraps round.
    qv::fuzz::check(std::abs(static_cast<std::int64_t>(values[i])) <= qv::kMaxBlockValue, "a block value in range");
  }
  const auto balls = qv::ballCountForLevel(counts, 1);
  qv::fuzz::check(balls && *balls >= 1, "a played level gives balls to shoot");
  qv::fuzz::check(*balls + kMostBonus + extraBalls <= std::numeric_limits<std::int32_t>::max(),
                  "the ball count with every extra ball and the bonus fits");
  return 0;
}
