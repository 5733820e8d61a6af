#include "platform/services/NullServices.h"

#include "platform/core/Log.h"

namespace qv {
namespace {

bool noProvider(std::string& error) {
  error = "no provider";
  return false;
}

void noLeaderboard() { logLine("leaderboard: no leaderboard service"); }

}  // namespace

void NullRewardedVideo::initialize(std::string_view, bool) { logLine("rewarded video: no service to start"); }

bool NullRewardedAd::initialize(std::string_view, std::string& error) { return noProvider(error); }
bool NullRewardedAd::load(std::string_view, std::string& error) { return noProvider(error); }
bool NullRewardedAd::show(std::string& error) { return noProvider(error); }

void NullLeaderboard::activate() { noLeaderboard(); }
void NullLeaderboard::signIn(Done) { noLeaderboard(); }
void NullLeaderboard::reportScore(std::string_view, std::int64_t, Done) { noLeaderboard(); }
void NullLeaderboard::showLeaderboard() { noLeaderboard(); }

template <>
RewardedVideo& nullService<RewardedVideo>() {
  static NullRewardedVideo stand;
  return stand;
}
template <>
RewardedAd& nullService<RewardedAd>() {
  static NullRewardedAd stand;
  return stand;
}
template <>
Leaderboard& nullService<Leaderboard>() {
  static NullLeaderboard stand;
  return stand;
}
template <>
AnalyticsLog& nullService<AnalyticsLog>() {
  static NullAnalyticsLog stand;
  return stand;
}

}  // namespace qv
