#include "platform/services/DesktopAnalyticsLog.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 2026-12-24 15:04:05.250 UTC
const std::chrono::system_clock::time_point kNoon{std::chrono::milliseconds(1798124645250LL)};

DesktopAnalyticsLogOptions offline(const fs::path& dir) {
  DesktopAnalyticsLogOptions options;
  options.dataDir = dir;
  options.runId = "run7";
  options.clock = [] { return kNoon; };
  return options;
}

// json::parse throws on malformed text, so a broken line that readLines() let through would fail
// the test instead of quietly changing the count.
std::vector<json> readBack(const fs::path& file) {
  std::vector<json> out;
  for (const std::string& line : JsonLinesFile::readLines(file)) out.push_back(json::parse(line));
  return out;
}

struct EventCase {
  const char* name;
  AnalyticsParams params;
  const char* expectedParams;  // the "params" member as JSON; "" when there must be none
};

class DesktopAnalyticsLogLines : public ::testing::TestWithParam<EventCase> {};

TEST_P(DesktopAnalyticsLogLines, OneObjectALineWithTypedParams) {
  const EventCase& c = GetParam();
  test::TempDir dir;
  {
    DesktopAnalyticsLog analytics(nullptr, offline(dir.path()));
    analytics.logEvent(c.name, c.params);
  }
  const auto lines = readBack(dir.path() / DesktopAnalyticsLog::kLogFileName);
  ASSERT_EQ(lines.size(), 1u);
  const json& line = lines[0];
  EXPECT_EQ(line.at("event"), c.name);
  EXPECT_EQ(line.at("time"), "2026-12-24T15:04:05.250Z");
  // The id is the run id, a dash and a number that is 1 for the first event of this log.
  EXPECT_EQ(line.at("id"), "run7-1");
  if (*c.expectedParams == '\0') {
    EXPECT_FALSE(line.contains("params"));
  } else {
    EXPECT_EQ(line.at("params"), json::parse(c.expectedParams));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DesktopAnalyticsLogLines,
    ::testing::Values(
        EventCase{"open_app", {}, ""},
        EventCase{"game_win_level", {{"level_number", std::int64_t{12}}}, R"({"level_number":12})"},
        EventCase{"big", {{"n", std::int64_t{1} << 40}, {"m", std::int64_t{-3}}}, R"({"n":1099511627776,"m":-3})"},
        EventCase{"quote\"d\n", {{"k\"", std::string("a\\b\x01")}}, R"({"k\"":"a\\b\u0001"})"},
        EventCase{"bad_utf8", {{"s", std::string("\xff")}}, R"({"s":"\ufffd"})"}));

TEST(DesktopAnalyticsLog, IdsStayUniqueAcrossEventsAndRuns) {
  test::TempDir dir;
  for (int run = 0; run < 2; ++run) {
    DesktopAnalyticsLogOptions options = offline(dir.path());
    options.runId.clear();  // made up per run
    DesktopAnalyticsLog analytics(nullptr, options);
    for (int i = 0; i < 5; ++i) analytics.logEvent("e");
  }
  std::set<std::string> ids;
  for (const json& line : readBack(dir.path() / DesktopAnalyticsLog::kLogFileName)) ids.insert(line.at("id"));
  // Two runs of five events share one file; a repeated id would collapse in the set and leave
  // fewer than ten.
  EXPECT_EQ(ids.size(), 10u);
}

TEST(DesktopAnalyticsLog, ATornLastLineIsSkippedAndTheNextRunStartsAFreshLine) {
  test::TempDir dir;
  const fs::path file = dir.path() / DesktopAnalyticsLog::kLogFileName;
  {
    DesktopAnalyticsLog analytics(nullptr, offline(dir.path()));
    analytics.logEvent("before");
  }
  // The fragment ends without a newline, so an event appended straight after it would join the
  // same line and be lost with it.
  std::ofstream(file, std::ios::app) << R"({"event":"torn","ti)";
  EXPECT_EQ(readBack(file).size(), 1u);
  {
    DesktopAnalyticsLog analytics(nullptr, offline(dir.path()));
    analytics.logEvent("after");
  }
  const auto lines = readBack(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("event"), "before");
  EXPECT_EQ(lines[1].at("event"), "after");
}

TEST(DesktopAnalyticsLog, RotatesBeforePassingTheSize) {
  test::TempDir dir;
  DesktopAnalyticsLogOptions options = offline(dir.path());
  options.rotateBytes = 1000;
  const fs::path file = dir.path() / DesktopAnalyticsLog::kLogFileName;
  fs::path older = file;
  older += ".1";
  {
    DesktopAnalyticsLog analytics(nullptr, options);
    // With these fields a line takes at least 80 bytes, so fifteen of them pass the 1000 bytes one
    // file may hold.
    for (int i = 0; i < 15; ++i) analytics.logEvent("event", {{"i", std::int64_t{i}}});
  }
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(file), 1000u);
  EXPECT_LE(fs::file_size(older), 1000u);
  auto lines = readBack(older);
  const auto newer = readBack(file);
  lines.insert(lines.end(), newer.begin(), newer.end());
  // Older lines followed by newer ones must give 0 to 14 without a gap, so rotation neither drops
  // nor reorders events.
  ASSERT_EQ(lines.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)].at("params").at("i"), i);
}

}  // namespace
}  // namespace qv
