#include "screens/CheckGameEndFail.h"

#include "game/BackStatus.h"
#include "game/DataString.h"
#include "game/Layers.h"
#include "game/PlayState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Preferences.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/ControlEndgame.h"
#include "services/VideoAdsController.h"
#include "sound/ControlSound.h"

void CheckGameEndFail::onTriggerEnter(qv::Collider& other) {
  if (other.layer() != layers::kBlock) return;
  if (!playState.mode.endless()) {
    engine().prefs().setInt(DataString::playing, 0);
  } else if (GameControll::instane) {
    GameControll::instane->endlessRun().reachedDangerLine();
  }
  if (dangreous) dangreous->setActive(false);
  ControlSound::player().PlaySoundTouchBottom();
  // While the offer is open it stands for this loss, whoever else crosses.
  const bool offerOpen = panelContinue && panelContinue->activeSelf();
  const VideoAdsController* ads = VideoAdsController::videoAdsController;
  if (offerOpen || (!checkWatchedVideos && ads && ads->isReady())) {
    if (panelContinue) panelContinue->setActive(true);
    return;
  }
  BackDeviceGame::status = gameBack::kLevelEnding;
  ControlEndgame::win = false;
  startRoutine(showEndGameNextFrame());
}

qv::Routine CheckGameEndFail::showEndGameNextFrame() {
  co_await qv::NextFrame{};
  if (panelEndgame) panelEndgame->setActive(true);
}
