#include "level/LevelText.h"

#include "game/CellCode.h"
#include "game/Layout.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

namespace qv {
namespace {

using Severity = LevelDiagnostic::Severity;

constexpr int kRowLength = layout::kColumns;
// The carriage return matters for texts with CR LF line ends: splitting at the line feed leaves
// "12\r", which still reads as 12.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  // The view returned here has no data pointer into the text, so a trimmed view must not be handed
  // to TextPositions, which subtracts pointers. Callers pass the untrimmed token instead.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

bool isBlank(std::string_view text) { return trimmed(text).empty(); }

// Gives one part more than there are separators, empty parts included: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty part. The result therefore has at least one element,
// which callers that take part 0 rely on.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Diagnostics are found by offset into the whole text and reported by line and column.
class TextPositions {
 public:
  explicit TextPositions(std::string_view text) : text_(text) {
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') lineStarts_.push_back(i + 1);
  }

  /// Offset of `part`, a view into the text.
  std::size_t offsetOf(std::string_view part) const { return static_cast<std::size_t>(part.data() - text_.data()); }

  /// Where `part` shows: its first character that is not white space, or its start when it is all white space.
  std::size_t visibleOffsetOf(std::string_view part) const {
    const std::size_t first = part.find_first_not_of(kWhiteSpace);
    return offsetOf(part) + (first == std::string_view::npos ? 0 : first);
  }

  LevelDiagnostic at(std::size_t offset, Severity severity, std::string message) const {
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const std::size_t lineStart = *(next - 1);
    return {static_cast<int>(next - lineStarts_.begin()), static_cast<int>(offset - lineStart) + 1, severity,
            std::move(message)};
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> lineStarts_;
};

// A counting token of a line and where it stands.
struct CountedToken {
  std::int32_t number;
  std::string_view token;
};

// Keeps the counting tokens of a line in text order and reports the dropped ones.
std::vector<CountedToken> countedTokens(std::string_view line, const TextPositions& positions,
                                        std::vector<LevelDiagnostic>& found) {
  std::vector<CountedToken> counted;
  // A blank line is one empty token; it is reported as a line without cells, not as a dropped token.
  const bool reportDropped = !isBlank(line);
  for (const std::string_view token : splitAt(line, ',')) {
    if (const auto number = parseLevelInteger(token)) {
      counted.push_back({*number, token});
    } else if (reportDropped) {
      // Completes to either "empty token takes no cell" or "\"x1\" is not an integer and takes no
      // cell". A number too large for 32 bits gets the second wording as well.
      const std::string what = isBlank(token) ? "empty token" : quoted(trimmed(token)) + " is not an integer and";
      found.push_back(positions.at(positions.visibleOffsetOf(token), Severity::warning, what + " takes no cell"));
    }
  }
  return counted;
}

std::string cellCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " cell" : " cells"); }

void checkCodeLine(const std::vector<CountedToken>& codes, std::string_view line, const TextPositions& positions,
                   std::vector<LevelDiagnostic>& found) {
  // A board without cells would count as cleared before a ball is shot.
  if (codes.empty()) {
    found.push_back(positions.at(positions.visibleOffsetOf(line), Severity::error, "the code line holds no cells"));
    return;
  }
  for (const CountedToken& code : codes)
    if (code.number != 0 && !placesPiece(code.number))
      found.push_back(positions.at(positions.visibleOffsetOf(code.token), Severity::warning,
                                   "cell code " + std::to_string(code.number) + " places nothing"));
  if (const std::size_t partial = codes.size() % kRowLength; partial != 0)
    found.push_back(positions.at(positions.visibleOffsetOf(codes.front().token), Severity::warning,
                                 "the code line holds " + cellCount(codes.size()) +
                                     ", not whole rows of 9: its first " + std::to_string(partial) +
                                     " make a partial top row"));
  if (std::none_of(codes.begin(), codes.end(), [](const CountedToken& code) { return isBlockCode(code.number); }))
    found.push_back(positions.at(positions.visibleOffsetOf(codes.front().token), Severity::warning,
                                 "the level holds no block to break"));
}

void checkValueLine(const std::vector<CountedToken>& codes, const std::vector<CountedToken>& values,
                    std::string_view line, const TextPositions& positions, std::vector<LevelDiagnostic>& found) {
  const std::string counts =
      "the value line holds " + cellCount(values.size()) + ", the code line " + std::to_string(codes.size());
  if (values.size() < codes.size()) {
    found.push_back(
        positions.at(positions.visibleOffsetOf(line), Severity::error, counts + ": every cell needs a value"));
    return;
  }
  const std::size_t unused = values.size() - codes.size();
  if (unused > 0)
    found.push_back(positions.at(positions.visibleOffsetOf(values.front().token), Severity::warning,
                                 counts + ": its first " + std::to_string(unused) +
                                     (unused == 1 ? " value is not used" : " values are not used")));
  // Text order runs from the highest list index down, so the k-th code pairs with the (unused + k)-th value.
  for (std::size_t k = 0; k < codes.size(); ++k) {
    const CountedToken& value = values[unused + k];
    if (!isBlockCode(codes[k].number)) continue;
    if (!isPlayableBlockValue(value.number))
      found.push_back(positions.at(positions.visibleOffsetOf(value.token), Severity::error,
                                   "block value " + std::to_string(value.number) + " is not between " +
                                       std::to_string(-kMaxBlockValue) + " and " + std::to_string(kMaxBlockValue)));
    else if (value.number <= 0)
      found.push_back(
          positions.at(positions.visibleOffsetOf(value.token), Severity::warning,
                       "block value " + std::to_string(value.number) + ": the block breaks at its first hit"));
  }
}

// Why a line of the ball-count asset cannot be played, or nothing when it can. `last`: the line after the
// final line feed.
std::optional<std::string> ballLineProblem(std::string_view line, bool last) {
  if (isBlank(line))
    return last ? "empty line after the last ball count: the text must end with the number"
                : "empty line: every line holds the ball count of one level";
  const auto count = parseLevelInteger(line);
  if (!count) return quoted(trimmed(line)) + " is not an integer ball count";
  // No ball: the volley can never start, so the turn never ends.
  if (*count <= 0) return "ball count " + std::to_string(*count) + " gives the player no ball to shoot";
  if (*count > kMaxStartingBalls)
    return "ball count " + std::to_string(*count) + " is more than " + std::to_string(kMaxStartingBalls);
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> parseLevelInteger(std::string_view token) {
  std::string_view digits = trimmed(token);
  // The sign is noted before it is stripped. Only one is taken off, so "--5" fails at its second
  // sign and a lone "+" fails as empty.
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  // Magnitudes up to 2^31 fit: the negative side reaches one further than the positive.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
  // Held in 64 bits and tested after each digit, so even a very long run of digits is refused
  // before the sum can overflow. "-2147483648" is accepted and "2147483648" is not.
  std::int64_t magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::vector<std::string_view> splitLevelText(std::string_view text) { return splitAt(text, '.'); }

// Dropped tokens close the gap: "3,x,5" gives index 0 the 5 and index 1 the 3. A bad token in one
// line only therefore shifts the pairing of codes and values for the tokens before it.
std::vector<std::int32_t> parseCellLine(std::string_view line) {
  std::vector<std::int32_t> cells;
  for (const std::string_view token : splitAt(line, ','))
    if (const auto number = parseLevelInteger(token)) cells.push_back(*number);
  std::reverse(cells.begin(), cells.end());
  return cells;
}

std::vector<std::int32_t> parseCellCodes(std::string_view text) { return parseCellLine(splitLevelText(text)[0]); }

std::vector<std::int32_t> parseCellValues(std::string_view text) {
  const auto parts = splitLevelText(text);
  return parts.size() < 2 ? std::vector<std::int32_t>{} : parseCellLine(parts[1]);
}

std::int32_t totalBricksOf(const std::vector<std::int32_t>& codes) {
  return static_cast<std::int32_t>(
      std::count_if(codes.begin(), codes.end(), [](std::int32_t code) { return code != 0; }));
}

bool isPlayableBlockValue(std::int32_t value) { return value >= -kMaxBlockValue && value <= kMaxBlockValue; }

bool isBlockCode(std::int32_t code) { return cellcode::isBlock(code); }

bool placesPiece(std::int32_t code) { return cellcode::placesPiece(code); }

std::vector<std::optional<std::int32_t>> parseBallCounts(std::string_view ballStarting) {
  std::vector<std::optional<std::int32_t>> counts;
  // An unreadable line still adds an empty entry, so entry level - 1 stays the line of that level.
  for (const std::string_view line : splitAt(ballStarting, '\n')) counts.push_back(parseLevelInteger(line));
  return counts;
}

std::optional<std::int32_t> ballCountForLevel(std::string_view ballStarting, int level) {
  const auto counts = parseBallCounts(ballStarting);
  // Testing for below 1 comes first because level 0 would pass the size test and then index before
  // the first entry.
  if (level < 1 || static_cast<std::size_t>(level) > counts.size()) return std::nullopt;
  return counts[static_cast<std::size_t>(level) - 1];
}

std::optional<std::string> unplayableReason(int level, std::optional<std::string_view> levelText,
                                            std::optional<std::string_view> ballStarting) {
  if (!ballStarting) return "there is no ball-count asset ball_starting";
  const auto lines = splitAt(*ballStarting, '\n');
  if (level < 1 || static_cast<std::size_t>(level) > lines.size())
    return "ball_starting has no line " + std::to_string(level) + " (it has " + std::to_string(lines.size()) + ")";
  const auto index = static_cast<std::size_t>(level - 1);
  if (const auto problem = ballLineProblem(lines[index], index + 1 == lines.size() && index > 0))
    return "line " + std::to_string(level) + " of ball_starting: " + *problem;
  if (!levelText) return "there is no level text mapdata" + std::to_string(level);
  for (const LevelDiagnostic& found : checkLevelText(*levelText))
    if (found.severity == Severity::error) return found.message;
  return std::nullopt;
}

std::vector<LevelDiagnostic> checkLevelText(std::string_view text) {
  const TextPositions positions(text);
  std::vector<LevelDiagnostic> found;
  if (isBlank(text)) {
    found.push_back(positions.at(0, Severity::error, "the level text is empty"));
    return found;
  }
  const auto parts = splitLevelText(text);
  const auto codes = countedTokens(parts[0], positions, found);
  checkCodeLine(codes, parts[0], positions, found);
  if (parts.size() < 2) {
    found.push_back(
        positions.at(text.size(), Severity::error, "no '.' after the code line, so there is no value line"));
  } else {
    const auto values = countedTokens(parts[1], positions, found);
    checkValueLine(codes, values, parts[1], positions, found);
  }
  for (std::size_t i = 2; i < parts.size(); ++i)
    if (!isBlank(parts[i])) {
      found.push_back(
          positions.at(positions.visibleOffsetOf(parts[i]), Severity::warning, "text after the value line is ignored"));
      break;
    }
  std::stable_sort(found.begin(), found.end(), [](const LevelDiagnostic& a, const LevelDiagnostic& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  return found;
}

std::vector<LevelDiagnostic> checkBallStarting(std::string_view ballStarting) {
  const TextPositions positions(ballStarting);
  std::vector<LevelDiagnostic> found;
  const auto lines = splitAt(ballStarting, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size() && i > 0;
    if (auto problem = ballLineProblem(lines[i], last))
      found.push_back(positions.at(positions.visibleOffsetOf(lines[i]), Severity::error, std::move(*problem)));
  }
  return found;
}

std::string formatDiagnostic(std::string_view file, const LevelDiagnostic& diagnostic) {
  return std::string(file) + ":" + std::to_string(diagnostic.line) + ":" + std::to_string(diagnostic.column) + ": " +
         (diagnostic.severity == Severity::error ? "error" : "warning") + ": " + diagnostic.message;
}

}  // namespace qv
