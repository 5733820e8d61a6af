#pragma once
// A second rewarded-video provider, in the shape of an ad network's rewarded-ad object: started with an
// application id, a video loaded for a unit id, shown once loaded, and a "rewarded" event when one has
// been watched to the end. An engine system: engine.system<RewardedAd>().

#include "platform/core/EngineSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// What a watched video pays.
struct Reward {
  std::string type;   ///< the provider's name of the reward
  double amount = 0;  ///< how much of it
};

class RewardedAd : public EngineSystem {
 public:
  /// Called once per watched video.
  using RewardHandler = std::function<void(const Reward&)>;

  /// Starts the provider; false with `error` set when it cannot be started.
  virtual bool initialize(std::string_view applicationId, std::string& error) = 0;
  /// Asks for a video for `unitId` with an empty request; false with `error` set when it cannot be asked.
  virtual bool load(std::string_view unitId, std::string& error) = 0;
  /// Whether a loaded video can be shown now.
  virtual bool isLoaded() const = 0;
  /// Shows the loaded video; false with `error` set when there is none.
  virtual bool show(std::string& error) = 0;
  /// Adds a handler of the "rewarded" event.
  virtual void addRewardHandler(RewardHandler handler) = 0;
};

}  // namespace qv
