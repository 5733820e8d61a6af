#include "services/ContinueReward.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "play/GameControll.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"

namespace {

bool shown(const qv::SceneObject* panel) { return panel && panel->activeSelf(); }

}  // namespace

bool ContinueReward::pay(std::string_view source) { return pay(source, refusal()); }

bool ContinueReward::payAskedIn(std::string_view source, std::optional<std::uint32_t> askedIn) {
  const char* refused = refusal();
  if (!refused && !askedIn) refused = "nobody asked for it";
  if (!refused && *askedIn != GameControll::attempts) refused = "it was asked for by an earlier attempt";
  return pay(source, refused);
}

const char* ContinueReward::refusal() {
  const GameControll* game = GameControll::instane;
  if (!game) return "no level is being played";
  if (CheckGameEndFail::checkWatchedVideos) return "this attempt's continue is used";
  const bool lost = shown(game->panelContinue) || (shown(game->panelEndgame) && !ControlEndgame::win);
  return lost ? nullptr : "no lost level is waiting for a continue";
}

bool ContinueReward::pay(std::string_view source, const char* refused) {
  if (refused) {
    qv::log(source, ": reward refused, ", refused);
    return false;
  }
  GameControll::instane->FinishAds();
  return true;
}
