#include "platform/core/SceneObject.h"
#include "services/AdManager.h"
#include "services/GooglePlayServices.h"
#include "services/VideoAdsController.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A run with no ad, video or leaderboard service: every request goes to a stand-in that says so in the log.
TEST(NullServicesTest, ARunWithoutServicesLogsEachMissingOneAndShowsNothing) {
  LogCapture log;
  EngineHarness h;
  h.loadScene(0, [](Engine& e) {
    SceneObject& services = e.createObject("Services");
    services.addComponent<VideoAdsController>();
    services.addComponent<GooglePlayServices>();
    services.addComponent<AdManager>();
  });
  auto& video = h.component<VideoAdsController>("Services");
  video.InitializeVideoAds();
  EXPECT_FALSE(video.isReady());
  video.ShowAd("");
  h.component<GooglePlayServices>("Services").ShowLeaderboardsUI();
  h.step(6 * 60);  // past the delayed score upload
  for (const char* line : {"rewarded video: no service to start", "leaderboard: no leaderboard service",
                           "second rewarded video: cannot start: no provider"}) {
    EXPECT_TRUE(log.contains(line)) << line;
  }
}

}  // namespace
}  // namespace qv::test
