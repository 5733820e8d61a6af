#include "platform/services/AnalyticsQueue.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::string> jsonOf(const AnalyticsQueue& queue) {
  std::vector<std::string> out;
  for (const auto& entry : queue.entries()) out.push_back(entry.json);
  return out;
}

TEST(AnalyticsQueue, ReplaysEventsAndRemovalsAcrossRunsAndSkipsATornLine) {
  test::TempDir dir;
  const auto file = dir.path() / "queue.jsonl";
  std::uint64_t second = 0;
  {
    AnalyticsQueue queue(file);
    queue.push(R"({"event":"a"})");
    queue.push(R"({"event":"b"})");
    queue.push(R"({"event":"c"})");
    // Kept for a removal in the next run, which works only if sequence numbers survive the reload.
    second = queue.entries()[1].seq;
    queue.flush();
    queue.remove(queue.entries()[0].seq, 0);
    queue.flush();
  }
  // The torn line has no line break at its end. The next queue must not append "d" straight onto
  // it, or that event would be lost with it on the third opening.
  std::ofstream(file, std::ios::app) << R"({"seq":99,"event":{"ev)";  // a kill mid-write
  {
    AnalyticsQueue queue(file);
    EXPECT_EQ(jsonOf(queue), (std::vector<std::string>{R"({"event":"b"})", R"({"event":"c"})"}));
    queue.push(R"({"event":"d"})");
    // Removal covers entries up to the given number: "b" goes, while "c" and "d", which came
    // later, stay.
    queue.remove(second, 0);
  }
  AnalyticsQueue queue(file);
  EXPECT_EQ(jsonOf(queue), (std::vector<std::string>{R"({"event":"c"})", R"({"event":"d"})"}));
}

TEST(AnalyticsQueue, ADamagedFileWithTheLastNumbersNeitherWrapsTheOrderNorTheDroppedCount) {
  test::TempDir dir;
  const auto file = dir.write("queue.jsonl",
                              "{\"dropped\":18446744073709551615}\n{\"dropped\":5}\n"
                              "{\"seq\":18446744073709551615,\"event\":{}}\n"
                              "{\"seq\":3,\"event\":{\"e\":3}}\n");
  AnalyticsQueue queue(file);
  queue.push(R"({"e":4})");
  ASSERT_EQ(jsonOf(queue), (std::vector<std::string>{R"({"e":3})", R"({"e":4})"}));
  EXPECT_LT(queue.entries()[0].seq, queue.entries()[1].seq);
  EXPECT_EQ(queue.dropped(), std::numeric_limits<std::uint64_t>::max());
}

TEST(AnalyticsQueue, AfterTheLastNumberAnEventIsCountedAsDroppedAndTheNextOpenAgrees) {
  test::TempDir dir;
  const auto file = dir.write("queue.jsonl", "{\"seq\":18446744073709551614,\"event\":{\"e\":1}}\n");
  {
    AnalyticsQueue queue(file);
    queue.push(R"({"e":2})");
    EXPECT_EQ(jsonOf(queue), (std::vector<std::string>{R"({"e":1})"}));
    EXPECT_EQ(queue.dropped(), 1u);
  }
  const AnalyticsQueue reopened(file);
  EXPECT_EQ(jsonOf(reopened), (std::vector<std::string>{R"({"e":1})"}));
  EXPECT_EQ(reopened.dropped(), 1u);
}

TEST(AnalyticsQueue, TheDroppedCountSurvivesARestartUntilReported) {
  test::TempDir dir;
  const auto file = dir.path() / "queue.jsonl";
  {
    AnalyticsQueue queue(file, 2);
    // Five events in a queue of two, so three are dropped.
    for (int i = 0; i < 5; ++i) queue.push(R"({"event":"e"})");
    EXPECT_EQ(queue.dropped(), 3u);
  }
  {
    AnalyticsQueue queue(file, 2);
    EXPECT_EQ(queue.dropped(), 3u);
    // The second argument is how many drops were reported. Taking 3 from 3 leaves 0, and removing
    // up to the last entry empties the queue.
    queue.remove(queue.entries().back().seq, 3);
  }
  AnalyticsQueue queue(file, 2);
  EXPECT_EQ(queue.dropped(), 0u);
  EXPECT_TRUE(queue.entries().empty());
}

TEST(AnalyticsQueue, CompactsALongFileWithoutLosingEvents) {
  test::TempDir dir;
  const auto file = dir.path() / "queue.jsonl";
  {
    AnalyticsQueue queue(file, 10);
    for (int i = 0; i < 100; ++i) {
      queue.push(R"({"event":")" + std::to_string(i) + R"("})");
      queue.flush();
    }
  }
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_LE(lines, 2 * 10 + 2);
  AnalyticsQueue queue(file, 10);
  ASSERT_EQ(queue.entries().size(), 10u);
  EXPECT_EQ(queue.entries().front().json, R"({"event":"90"})");
  EXPECT_EQ(queue.dropped(), 90u);
}

}  // namespace
}  // namespace qv
