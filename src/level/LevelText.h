#pragma once
// The two text assets that define the levels, read the way the game reads them: a level text
// ("mapdata<N>": a code line and a value line separated by '.', comma-separated numbers, the last
// number of a line being list index 0) and the ball-count asset ("ball_starting": one number per line).
// The same rules drive the diagnostics of the level author's tool, so the tool never disagrees with play.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One finding about a text asset, at a 1-based line and byte column of that text.
struct LevelDiagnostic {
  /// Error: the level cannot be played. Warning: it is played, but part of the text is skipped or suspicious.
  enum class Severity { error, warning };

  /// Line of the text, from 1.
  int line = 1;
  /// Byte column within the line, from 1.
  int column = 1;
  /// How bad it is.
  Severity severity = Severity::error;
  /// What is wrong, in plain words.
  std::string message;
};

/// The most balls a level may start with; with the remote bonus and every extra ball of the board the count
/// stays far inside 32 bits.
constexpr std::int32_t kMaxStartingBalls = 5000;
/// The largest block value either way: a block is worn down one hit at a time and must never wrap round.
constexpr std::int32_t kMaxBlockValue = 1000000;

/// True for a block value the game can play: from -kMaxBlockValue to kMaxBlockValue.
bool isPlayableBlockValue(std::int32_t value);

/// The number a token stands for: an optional sign and decimal digits that fit 32 bits, with white space
/// (space, tab, line feed, vertical tab, form feed, carriage return) allowed around them; nothing otherwise.
std::optional<std::int32_t> parseLevelInteger(std::string_view token);

/// The parts of a level text between its '.' characters, in order (part 0 the code line, part 1 the value
/// line); a text without '.' is one part.
std::vector<std::string_view> splitLevelText(std::string_view text);

/// The cells of one line by list index: its counting tokens from the last to the first. Tokens that are
/// not integers are dropped and take no cell.
std::vector<std::int32_t> parseCellLine(std::string_view line);

/// The cell codes of a level text (its code line), by list index.
std::vector<std::int32_t> parseCellCodes(std::string_view text);

/// The cell values of a level text (its value line), by list index; empty when the text has no '.'.
std::vector<std::int32_t> parseCellValues(std::string_view text);

/// The brick count of a code list: every non-zero code, including special pieces and codes that place nothing.
std::int32_t totalBricksOf(const std::vector<std::int32_t>& codes);

/// True for the block codes 1 to 10, the only codes that keep a level open.
bool isBlockCode(std::int32_t code);

/// True for the codes that put a piece on the board: blocks 1 to 10, lasers 18 to 20, extra ball 21, rotator 24.
bool placesPiece(std::int32_t code);

/// The ball count of each line of the ball-count asset, line 1 first; nothing for a line that is not an
/// integer. Lines are separated by line feeds, so a text ending in one has an empty last line.
std::vector<std::optional<std::int32_t>> parseBallCounts(std::string_view ballStarting);

/// The starting balls of `level` (its line, counted from 1), or nothing when that line is missing or is
/// not an integer.
std::optional<std::int32_t> ballCountForLevel(std::string_view ballStarting, int level);

/// Why `level` cannot be played, or nothing when it can. `levelText` is its level text and `ballStarting`
/// the ball-count asset; nothing stands for an asset that is missing.
std::optional<std::string> unplayableReason(int level, std::optional<std::string_view> levelText,
                                            std::optional<std::string_view> ballStarting);

/// Everything the game's reader skips or cannot play in a level text, in text order.
std::vector<LevelDiagnostic> checkLevelText(std::string_view text);

/// Every line of the ball-count asset that the game cannot read or play (no ball, or more than
/// kMaxStartingBalls), in line order.
std::vector<LevelDiagnostic> checkBallStarting(std::string_view ballStarting);

/// "file:line:column: error|warning: message", the form compilers and editors understand.
std::string formatDiagnostic(std::string_view file, const LevelDiagnostic& diagnostic);

}  // namespace qv
