#pragma once
// Stand-ins for services a run may lack: each does nothing and answers "not ready", "not signed in" or
// "no provider", so a caller reaches a service through `service<T>` and never checks for a missing one.

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/Leaderboard.h"
#include "platform/services/RewardedAd.h"
#include "platform/services/RewardedVideo.h"

namespace qv {

/// Never started and never ready, so nothing is ever shown.
class NullRewardedVideo final : public RewardedVideo {
 public:
  void initialize(std::string_view gameId, bool testMode) override;
  bool started() const override { return false; }
  bool isReady() const override { return false; }
  void show(std::string_view, Done) override {}
  bool showing() const override { return false; }
  std::optional<VideoResult> lastResult() const override { return std::nullopt; }
};

/// Every request fails with "no provider"; no reward ever comes.
class NullRewardedAd final : public RewardedAd {
 public:
  bool initialize(std::string_view applicationId, std::string& error) override;
  bool load(std::string_view unitId, std::string& error) override;
  bool isLoaded() const override { return false; }
  bool show(std::string& error) override;
  void addRewardHandler(RewardHandler) override {}
};

/// Never signed in; each request logs that there is no service, and none is answered.
class NullLeaderboard final : public Leaderboard {
 public:
  bool isSignedIn() const override { return false; }
  void activate() override;
  void signIn(Done) override;
  void reportScore(std::string_view, std::int64_t, Done) override;
  void showLeaderboard() override;
};

/// Drops every event.
class NullAnalyticsLog final : public AnalyticsLog {
 public:
  void logEvent(std::string_view) override {}
  void logEvent(std::string_view, const AnalyticsParams&) override {}
};

/// The stand-in of each service, shared by the whole process; it holds no state.
template <class Service>
Service& nullService();
template <>
RewardedVideo& nullService<RewardedVideo>();
template <>
RewardedAd& nullService<RewardedAd>();
template <>
Leaderboard& nullService<Leaderboard>();
template <>
AnalyticsLog& nullService<AnalyticsLog>();

/// The run's `Service`, or its stand-in when the run has none.
template <class Service>
Service& service(const Engine& engine) {
  Service* found = engine.system<Service>();
  return found ? *found : nullService<Service>();
}

}  // namespace qv
