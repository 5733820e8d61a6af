#pragma once
// The second provider on the desktop: the same stand-in video as the first, behind the rewarded-ad shape.
// It keeps its own readiness (a loaded unit, the stand-in's ready delay after its own start), so starting
// it never starts the first provider; a show plays the stand-in, and a video watched to the end raises
// "rewarded" with one "reward".

#include "platform/services/RewardedAd.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

class Engine;
class StandInRewardedVideo;

class StandInRewardedAd : public RewardedAd {
 public:
  /// Plays its videos on `video`; both must outlive it.
  StandInRewardedAd(Engine& engine, StandInRewardedVideo& video) : engine_(engine), video_(video) {}

  bool initialize(std::string_view applicationId, std::string& error) override;
  bool load(std::string_view unitId, std::string& error) override;
  bool isLoaded() const override;
  bool show(std::string& error) override;
  void addRewardHandler(RewardHandler handler) override { handlers_.push_back(std::move(handler)); }

 private:
  Engine& engine_;
  StandInRewardedVideo& video_;
  std::optional<double> startedAt_;  // unscaled time of the start
  std::string unitId_;               // the unit loaded; empty: none
  std::vector<RewardHandler> handlers_;
};

}  // namespace qv
