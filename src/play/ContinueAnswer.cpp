#include "play/ContinueAnswer.h"

#include "game/GameEvents.h"
#include "game/PlayState.h"
#include "platform/core/SceneObject.h"
#include "play/GameControll.h"

namespace {

bool shown(const qv::SceneObject* panel) { return panel && panel->activeSelf(); }

// Why no continue can be paid now; nullptr when it can.
const char* refusal(const GameControll& game, const ContinueClaim& claim) {
  if (playState.checkWatchedVideos) return "this attempt's continue is used";
  const bool lost = shown(game.panelContinue) || (shown(game.panelEndgame) && !playState.win);
  if (!lost) return "no lost level is waiting for a continue";
  if (!claim.checkAsker) return nullptr;
  if (!claim.askedIn) return "nobody asked for it";
  if (*claim.askedIn != playState.attempts) return "it was asked for by an earlier attempt";
  return nullptr;
}

}  // namespace

void answerContinue(GameControll& game, ContinueClaim& claim) {
  claim.answered = true;
  claim.refused = refusal(game, claim);
  if (!claim.refused) game.FinishAds();
}
