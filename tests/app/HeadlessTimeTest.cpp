// In a headless run the time of day that services see moves with the run's own time, so what they do by the
// clock (retries, reminders) lands at the same frame however fast the machine runs the frames.

#include "platform/services/AnalyticsUploader.h"
#include "support/LoopbackServer.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace qv {
namespace {

TEST(HeadlessTime, AnalyticsRetriesFollowTheRunsTimeNotTheMachinesSpeed) {
  test::LoopbackServer server;
  std::atomic<int> posts{0};
  server.routes().Post("/events", [&posts](const httplib::Request&, httplib::Response& res) {
    ++posts;
    res.set_header("Connection", "close");
    res.status = 503;  // busy: worth retrying after the backoff
  });
  server.start();
  const test::TempDir data;
  const std::string settings =
      data.write("settings.json", R"({"analytics.endpoint":")" + server.url("/events") + R"("})").string();
  const test::ProcessResult run = test::runProcess(
      QUINTAVEL_BINARY,
      {"--headless", "--seconds", "15", "--data-dir", (data.path() / "d").string(), "--settings", settings});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The first batch goes out at start, the next ones after 2, 4 and 8 s of backoff: at about 0, 2, 6 and 14 s.
  static_assert(AnalyticsUploader::kFirstBackoff == std::chrono::seconds{2});
  EXPECT_EQ(posts, 4);
}

}  // namespace
}  // namespace qv
