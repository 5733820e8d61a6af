#include "level/LevelText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Cells = std::vector<std::int32_t>;

// One board row with a single block in the middle column, and its values.
constexpr const char* kCodeRow = "0,0,0,0,1,0,0,0,0";
// The middle column has index 4 counted from either end, so reading the row backwards leaves the
// block and its value in place.
constexpr const char* kValueRow = "0,0,0,0,5,0,0,0,0";

std::vector<std::string> formatted(const std::vector<LevelDiagnostic>& found, const char* file) {
  std::vector<std::string> lines;
  lines.reserve(found.size());
  for (const auto& diagnostic : found) lines.push_back(formatDiagnostic(file, diagnostic));
  return lines;
}

struct IntegerCase {
  const char* token;
  // Empty means that the token does not count, which differs from the number 0.
  std::optional<std::int32_t> number;
};

TEST(LevelTextTest, ATokenCountsOnlyAsA32BitDecimalIntegerWithOptionalWhiteSpace) {
  // White space may surround the number but not split it, and one sign may stand directly before
  // the digits. Leading zeros stay decimal. The values one past either 32-bit limit are refused
  // rather than wrapped.
  const IntegerCase cases[] = {
      {"7", 7},
      {" 7 ", 7},
      {"\t-3\r\n", -3},
      {"\v\f12", 12},
      {"+5", 5},
      {"-0", 0},
      {"007", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" \r\n", std::nullopt},
      {"x", std::nullopt},
      {"1 2", std::nullopt},
      {"- 5", std::nullopt},
      {"+-5", std::nullopt},
      {"-", std::nullopt},
      {"5a", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"\xD9\xA3", std::nullopt},  // a digit of another script
  };
  for (const auto& c : cases) EXPECT_EQ(parseLevelInteger(c.token), c.number) << '"' << c.token << '"';
}

struct LineCase {
  const char* line;
  Cells cells;
};

TEST(LevelTextTest, TheLastCountingTokenOfALineIsListIndexZero) {
  // A skipped token leaves no gap: \"1,,x,2\" gives 2 at index 0 and 1 at index 1, so the cells to
  // its left move down.
  const LineCase cases[] = {
      {"1,0,2", {2, 0, 1}},
      {"1,,x,2", {2, 1}},
      {" 3 ,\t4\r\n", {4, 3}},
      {"5,\n", {5}},
      {"2147483648,1,-1", {-1, 1}},
      {"", {}},
      {",", {}},
      {"a,b", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCellLine(c.line), c.cells) << '"' << c.line << '"';
}

TEST(LevelTextTest, CodeAndValueOfACellShareItsListIndex) {
  for (const char* text : {"1,0,2.5,0,7", "1,0,2\r\n.\r\n5,0,7\r\n", " 1 , 0 , 2 \n.\n 5 , 0 , 7 "}) {
    // The three spellings differ in line ends and spaces alone. Read from the right, code 2 meets
    // value 7 at index 0 and code 1 meets value 5 at index 2.
    EXPECT_EQ(parseCellCodes(text), (Cells{2, 0, 1})) << text;
    EXPECT_EQ(parseCellValues(text), (Cells{7, 0, 5})) << text;
  }
}

TEST(LevelTextTest, PartsAfterTheValueLineAreIgnoredAndATextWithoutDotHasNoValues) {
  // The split keeps the third part, but the value reader takes the second part and nothing after
  // it. An empty text still gives one empty part, so there is a code line to read.
  EXPECT_THAT(splitLevelText("1,2.3,4.9,9"), ElementsAre("1,2", "3,4", "9,9"));
  EXPECT_EQ(parseCellValues("1,2.3,4.9,9"), (Cells{4, 3}));
  EXPECT_THAT(splitLevelText("1,2"), ElementsAre("1,2"));
  EXPECT_EQ(parseCellCodes("1,2"), (Cells{2, 1}));
  EXPECT_THAT(parseCellValues("1,2"), IsEmpty());
  EXPECT_THAT(splitLevelText(""), ElementsAre(""));
}

TEST(LevelTextTest, TwelveTokensFillRowZeroAndTheRightmostColumnsOfRowOne) {
  // Token k, counted from 0 at the left, lands on index 11 - k. An incomplete row is therefore the
  // top one, and the bottom row is full.
  const Cells codes = parseCellCodes("101,102,103,104,105,106,107,108,109,110,111,112.");
  ASSERT_EQ(codes.size(), 12u);
  // List index 9·row + column: the first three tokens are row 1, columns 2, 1 and 0.
  EXPECT_EQ(codes[11], 101);
  EXPECT_EQ(codes[10], 102);
  EXPECT_EQ(codes[9], 103);
  EXPECT_EQ(codes[8], 104);  // row 0, column 8
  EXPECT_EQ(codes[0], 112);  // row 0, column 0
}

TEST(LevelTextTest, NinetyTokensKeepTheFirstRowOfTheTextForTheFirstAdvance) {
  std::string line;
  // Number k lands on index 90 - k: 90 at 0, 10 at 80, and 9 down to 1 at 81 to 89, one row above
  // the 81 slots of the board.
  for (int k = 1; k <= 90; ++k) line += (k > 1 ? "," : "") + std::to_string(k);
  const Cells codes = parseCellCodes(line + "." + line);
  ASSERT_EQ(codes.size(), 90u);
  EXPECT_EQ(codes[0], 90);
  EXPECT_EQ(codes[80], 10);
  EXPECT_EQ(Cells(codes.begin() + 81, codes.end()), (Cells{9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(parseCellValues(line + "." + line), codes);
}

TEST(LevelTextTest, EveryNonZeroCodeCountsAsABrickButOnlyCodesOneToTenAreBlocks) {
  // The codes 18, 1 and 11 count, so the total may include a code such as 11 that never becomes a
  // piece.
  EXPECT_EQ(totalBricksOf(parseCellLine("0,18,1,11")), 3);
  EXPECT_EQ(totalBricksOf({}), 0);
  for (const std::int32_t code : {1, 2, 5, 10}) EXPECT_TRUE(isBlockCode(code)) << code;
  for (const std::int32_t code : {0, -1, 11, 18, 21, 24}) EXPECT_FALSE(isBlockCode(code)) << code;
  // Besides the block codes, 18 to 21 and 24 place a piece. The second list probes the neighbours
  // of these ranges.
  for (const std::int32_t code : {1, 10, 18, 19, 20, 21, 24}) EXPECT_TRUE(placesPiece(code)) << code;
  for (const std::int32_t code : {0, -1, 11, 17, 22, 23, 25}) EXPECT_FALSE(placesPiece(code)) << code;
}

TEST(LevelTextTest, LevelLUsesLineLOfTheBallCounts) {
  constexpr const char* kBalls = "5\n6\r\n 7 \nx\n+3";
  EXPECT_THAT(parseBallCounts(kBalls), ElementsAre(5, 6, 7, std::nullopt, 3));
  // Levels count from 1, so 0, -1 and 6 fall outside the five lines and give no count.
  const std::pair<int, std::optional<std::int32_t>> lookups[] = {
      {1, 5}, {2, 6}, {3, 7}, {4, std::nullopt}, {5, 3}, {0, std::nullopt}, {6, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& [level, count] : lookups) EXPECT_EQ(ballCountForLevel(kBalls, level), count) << level;
}

TEST(LevelTextTest, ALineFeedAfterTheLastBallCountMakesAnEmptyLine) {
  EXPECT_THAT(parseBallCounts("5\n"), ElementsAre(5, std::nullopt));
  // The empty line after the line feed belongs to level 2 and leaves level 1 usable.
  EXPECT_EQ(ballCountForLevel("5\n", 1), 5);
  EXPECT_EQ(ballCountForLevel("5\n", 2), std::nullopt);
  EXPECT_THAT(parseBallCounts(""), ElementsAre(std::nullopt));
}

struct UnplayableCase {
  int level;
  // No value stands for a missing asset, and an empty string for an asset without content; the two
  // give different reasons.
  std::optional<std::string_view> levelText;
  std::optional<std::string_view> ballStarting;
  // No reason means that the level can be played.
  std::optional<std::string> reason;
};

TEST(LevelTextTest, UnplayableReasonNamesWhatStopsALevel) {
  const UnplayableCase cases[] = {
      {1, "1.5", "5", std::nullopt},
      {2, "1,x,11.5,6", "4\n5", std::nullopt},        // skipped tokens do not stop a level
      {1, ".", "5", "the code line holds no cells"},  // it would count as cleared at once
      {1, "1.5", "0", "line 1 of ball_starting: ball count 0 gives the player no ball to shoot"},
      {1, "1.5", "2147483647", "line 1 of ball_starting: ball count 2147483647 is more than 5000"},
      {1, "1.-2147483648", "5", "block value -2147483648 is not between -1000000 and 1000000"},
      {2, "1.5", "x\n4", std::nullopt},  // another level's bad line does not stop this one
      {1, "1.5", std::nullopt, "there is no ball-count asset ball_starting"},
      {2, "1.5", "5", "ball_starting has no line 2 (it has 1)"},
      {0, "1.5", "5", "ball_starting has no line 0 (it has 1)"},
      {1, "1.5", "x", "line 1 of ball_starting: \"x\" is not an integer ball count"},
      {2, "1.5", "5\n",
       "line 2 of ball_starting: empty line after the last ball count: the text must end with the number"},
      {1, std::nullopt, "5", "there is no level text mapdata1"},
      {1, "", "5", "the level text is empty"},
      {1, " \r\n", "5", "the level text is empty"},
      {1, "1,2", "5", "no '.' after the code line, so there is no value line"},
      {1, "1,2,3.4,5", "5", "the value line holds 2 cells, the code line 3: every cell needs a value"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(unplayableReason(c.level, c.levelText, c.ballStarting), c.reason)
        << c.level << " " << c.levelText.value_or("<none>") << " / " << c.ballStarting.value_or("<none>");
}

struct DiagnosticCase {
  std::string text;
  // The findings in the order they are reported; an empty list means that the text draws no
  // remark.
  std::vector<std::string> expected;
};

TEST(LevelTextTest, LevelDiagnosticsPointAtWhatTheReaderSkipsOrCannotPlay) {
  const std::string row = kCodeRow;
  const std::string values = kValueRow;
  const DiagnosticCase cases[] = {
      {row + "\n.\n" + values + "\n", {}},
      {"", {"m.txt:1:1: error: the level text is empty"}},
      {row + "\n", {"m.txt:2:1: error: no '.' after the code line, so there is no value line"}},
      {"0,0,,0,0,1,x,0,0,0,0\n.\n" + values,
       {"m.txt:1:5: warning: empty token takes no cell",
        "m.txt:1:12: warning: \"x\" is not an integer and takes no cell"}},
      {"0,0,0,0,1,0,0,11,-2\n.\n" + values,
       {"m.txt:1:15: warning: cell code 11 places nothing", "m.txt:1:18: warning: cell code -2 places nothing"}},
      {row + "\r\n.\r\n0,0,0,0,5,0,0,0\r\n",
       {"m.txt:3:1: error: the value line holds 8 cells, the code line 9: every cell needs a value"}},
      {row + "\n.\n9," + values,
       {"m.txt:3:1: warning: the value line holds 10 cells, the code line 9: its first 1 value is not used"}},
      {"1,0,2\n.\n5,0,7",
       {"m.txt:1:1: warning: the code line holds 3 cells, not whole rows of 9: its first 3 make a partial top row"}},
      {"0,0,0,0,21,0,0,0,0\n.\n" + values, {"m.txt:1:1: warning: the level holds no block to break"}},
      {row + "\n.\n0,0,0,0,0,0,0,0,0", {"m.txt:3:9: warning: block value 0: the block breaks at its first hit"}},
      {row + "\n.\n" + values + "\n.\n  5\n", {"m.txt:5:3: warning: text after the value line is ignored"}},
      {".\n", {"m.txt:1:1: error: the code line holds no cells"}},
      {row + "\n.\n0,0,0,0,-1000001,0,0,0,0",
       {"m.txt:3:9: error: block value -1000001 is not between -1000000 and 1000000"}},
      {row + "\n.\n0,0,0,0,1000000,0,0,0,2147483647", {}},  // only a block's value counts
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(checkLevelText(c.text), "m.txt"), c.expected) << c.text;
}

TEST(LevelTextTest, BallCountDiagnosticsFlagEveryLineThatGivesNoBalls) {
  const DiagnosticCase cases[] = {
      {"5\n6\n7", {}},
      {"5\r\n6\r\n7", {}},
      {"5\n6\n", {"b.txt:3:1: error: empty line after the last ball count: the text must end with the number"}},
      {"5\n\n7", {"b.txt:2:1: error: empty line: every line holds the ball count of one level"}},
      {"", {"b.txt:1:1: error: empty line: every line holds the ball count of one level"}},
      {"5\r\n six\r\n7", {"b.txt:2:2: error: \"six\" is not an integer ball count"}},
      {"99999999999", {"b.txt:1:1: error: \"99999999999\" is not an integer ball count"}},
      {"5\n0\n-2\n5000\n5001",
       {"b.txt:2:1: error: ball count 0 gives the player no ball to shoot",
        "b.txt:3:1: error: ball count -2 gives the player no ball to shoot",
        "b.txt:5:1: error: ball count 5001 is more than 5000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(checkBallStarting(c.text), "b.txt"), c.expected) << c.text;
}

}  // namespace
}  // namespace qv
