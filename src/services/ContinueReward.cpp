#include "services/ContinueReward.h"

#include "game/GameEvents.h"
#include "platform/core/Log.h"

bool ContinueReward::pay(std::string_view source) { return offer({.source = source}); }

bool ContinueReward::payAskedIn(std::string_view source, std::optional<std::uint32_t> askedIn) {
  return offer({.source = source, .checkAsker = true, .askedIn = askedIn});
}

bool ContinueReward::offer(ContinueClaim claim) {
  gameEvents.continueEarned.raise(claim);
  if (!claim.answered) claim.refused = "no level is being played";
  if (claim.refused) {
    qv::log(claim.source, ": reward refused, ", claim.refused);
    return false;
  }
  return true;
}
