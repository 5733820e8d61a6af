// Endless rows and bests: the same row for the same seed and turn on any machine, harder as a run goes on,
// and bests that a shorter run or an older copy of the store never lowers.

#include "game/CellCode.h"
#include "game/DataString.h"
#include "level/EndlessRecords.h"
#include "level/EndlessRows.h"
#include "level/EndlessSave.h"
#include "level/Progress.h"
#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

struct RowFigures {
  double blocks = 0;
  double value = 0;
  double specials = 0;
  double extraBalls = 0;
};

// Averages over many seeds of the rows of `turn`.
RowFigures figuresAt(int turn) {
  constexpr int kSeeds = 400;
  RowFigures f;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const qv::EndlessRow row = qv::endlessRow(seed, turn);
    for (std::size_t c = 0; c < row.codes.size(); ++c) {
      const std::int32_t code = row.codes[c];
      if (cellcode::isBlock(code)) f.blocks += 1, f.value += row.values[c] * (code == cellcode::kDoubled ? 2 : 1);
      if (code == cellcode::kExtraBall) f.extraBalls += 1;
      if (code >= cellcode::kRowBomb && code != cellcode::kExtraBall) f.specials += 1;
    }
  }
  f.value /= f.blocks;
  f.blocks /= kSeeds, f.specials /= kSeeds, f.extraBalls /= kSeeds;
  return f;
}

TEST(EndlessRows, ARowIsMadeFromItsSeedAndTurnAlone) {
  const qv::EndlessRow row = qv::endlessRow(42, 17);
  qv::endlessRow(42, 3);  // asking for other rows first changes nothing
  EXPECT_EQ(qv::endlessRow(42, 17).codes, row.codes);
  EXPECT_EQ(qv::endlessRow(42, 17).values, row.values);
  int differing = 0;
  for (int seed = 1; seed <= 20; ++seed) differing += qv::endlessRow(seed, 17).codes != row.codes;
  EXPECT_GE(differing, 18);
}

TEST(EndlessRows, EveryRowIsPlayableAndLeavesAWayThrough) {
  for (int seed = 1; seed <= 50; ++seed)
    for (int turn = 1; turn <= 600; turn += 7) {
      const qv::EndlessRow row = qv::endlessRow(seed, turn);
      int blocks = 0;
      for (std::size_t c = 0; c < row.codes.size(); ++c) {
        const std::int32_t code = row.codes[c];
        ASSERT_TRUE(code == cellcode::kEmpty || cellcode::placesPiece(code)) << code;
        if (cellcode::isBlock(code)) {
          ++blocks;
          EXPECT_GT(row.values[c], 0);
        } else {
          EXPECT_EQ(row.values[c], 0);
        }
      }
      EXPECT_GE(blocks, 1) << "seed " << seed << " turn " << turn;
      EXPECT_LT(blocks, 9) << "a full row would wall the board off";
    }
}

TEST(EndlessRows, RowsGrowHarderAndRicherAsTheRunGoesOn) {
  const RowFigures early = figuresAt(2);
  const RowFigures middle = figuresAt(60);
  const RowFigures late = figuresAt(200);
  EXPECT_LT(early.blocks, middle.blocks);
  EXPECT_LT(early.value, middle.value);
  EXPECT_LT(middle.value, late.value);
  EXPECT_LT(early.specials, late.specials);
  // The ball count keeps pace with the numbers: an extra ball comes with almost every row.
  EXPECT_GT(late.extraBalls, 0.8);
}

TEST(DailySeed, EachDayHasItsOwnSeedAndOnlyRealDaysCount) {
  EXPECT_EQ(qv::dailySeed("2027-01-03"), qv::dailySeed("2027-01-03"));
  EXPECT_NE(qv::dailySeed("2027-01-03"), qv::dailySeed("2027-01-04"));
  for (const char* day : {"2027-01-03", "2024-02-29", "2000-02-29", "1999-12-31"})
    EXPECT_TRUE(qv::isCalendarDay(day)) << day;
  for (const char* day : {"2027-13-01", "2027-02-29", "1900-02-29", "2027-04-31", "2027-1-03", "2027-01-00", "20270103",
                          "2027-01-0x", ""})
    EXPECT_FALSE(qv::isCalendarDay(day)) << day;
  // The day is the UTC one: a minute either side of midnight.
  using namespace std::chrono;
  const sys_days newYear{year{2027} / January / 1};
  EXPECT_EQ(qv::calendarDay(newYear - minutes(1)), "2026-12-31");
  EXPECT_EQ(qv::calendarDay(newYear + minutes(1)), "2027-01-01");
}

TEST(EndlessSave, ARunIsReadBackOnlyWhenTheGameCouldHaveWrittenIt) {
  qv::test::TempDir dir;
  qv::Preferences prefs(dir.path() / "prefs.sqlite3");
  const std::string slot = DataString::endlessRunPrefix;
  const std::string row = "0,0,0,0,1,0,0,0,21";
  std::string board = row;
  for (int r = 1; r < 9; ++r) board += "," + row;
  EndlessSave run;
  run.seed = 18446744073709551557ull;  // beyond 32 bits
  run.turn = 40;
  run.rows = 41;
  run.balls = 30;
  run.score = 5000;
  run.launchX = 1.25f;
  run.write(prefs, slot, board, board);
  EXPECT_FALSE(EndlessSave::read(prefs, slot, 4.5f)) << "not resumable yet";
  EndlessSave::setResumable(prefs, slot, true);
  const auto read = EndlessSave::read(prefs, slot, 4.5f);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->seed, run.seed);
  EXPECT_EQ(read->turn, 40);
  EXPECT_EQ(read->balls, 30);
  EXPECT_EQ(read->launchX, 1.25f);
  EXPECT_EQ(read->codes.size(), 81u);
  EXPECT_EQ(read->codes[0], 21);

  const std::vector<std::pair<std::string, std::string>> damage{
      {"seed", "-3"},  {"seed", ""},       {"turn", "0"},          {"balls", "0"},
      {"score", "-1"}, {"codes", "1,x,3"}, {"values", row + ",5"}, {"codes", "1,2,3"},
  };
  for (const auto& [name, value] : damage) {
    qv::Preferences copy(dir.path() / ("damaged-" + name + value.substr(0, 3) + ".sqlite3"));
    run.write(copy, slot, board, board);
    EndlessSave::setResumable(copy, slot, true);
    name == "turn" || name == "balls" || name == "score" ? copy.setInt(slot + name, std::stoi(value))
                                                         : copy.setString(slot + name, value);
    EXPECT_FALSE(EndlessSave::read(copy, slot, 4.5f)) << name << " = " << value;
  }
}

TEST(EndlessRecords, ABestOnlyRisesEvenAgainstAnOlderCopyOfTheStore) {
  qv::test::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite3";
  const qv::PrefsOptions rising{false, Progress::isProgressKey};
  {
    qv::Preferences prefs(file, rising);
    EndlessRecords::recordRun(prefs, 40, 900);
    EndlessRecords::recordRun(prefs, 25, 1200);  // shorter, but a better score
    EndlessRecords::recordDaily(prefs, "2027-01-03", 30);
    EndlessRecords::recordDaily(prefs, "2027-01-03", 12);
    ASSERT_TRUE(prefs.commit());
  }
  {
    // A second copy of the game with a stale view writes lower figures straight to the store.
    qv::Preferences stale(file, rising);
    stale.setInt("endless_best", 3);
    stale.setInt(EndlessRecords::dailyKey("2027-01-03"), 1);
    stale.commit();
  }
  const qv::Preferences prefs(file, rising);
  EXPECT_EQ(EndlessRecords::bestTurns(prefs), 40);
  EXPECT_EQ(EndlessRecords::bestScore(prefs), 1200);
  EXPECT_EQ(EndlessRecords::dailyBest(prefs, "2027-01-03"), 30);
  EXPECT_EQ(EndlessRecords::dailyBest(prefs, "2027-01-04"), 0);
}

}  // namespace
