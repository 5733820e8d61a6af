#include "screens/CheckGameEndFail.h"

#include "game/DataString.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Preferences.h"
#include "screens/BackDeviceGame.h"
#include "screens/ControlEndgame.h"
#include "services/VideoAdsController.h"
#include "sound/ControlSound.h"

bool CheckGameEndFail::checkWatchedVideos = false;

namespace {
qv::ResetOnNewRun resetWatched{[] { CheckGameEndFail::checkWatchedVideos = false; }};
constexpr int kBlockLayer = 10;
constexpr int kStatusWaiting = 10;
}  // namespace

void CheckGameEndFail::onTriggerEnter(qv::Collider& other) {
  if (other.layer() != kBlockLayer) return;
  engine().prefs().setInt(DataString::playing, 0);
  if (dangreous) dangreous->setActive(false);
  ControlSound::player().PlaySoundTouchBottom();
  // While the offer is open it stands for this loss, whoever else crosses.
  const bool offerOpen = panelContinue && panelContinue->activeSelf();
  const VideoAdsController* ads = VideoAdsController::videoAdsController;
  if (offerOpen || (!checkWatchedVideos && ads && ads->isReady())) {
    if (panelContinue) panelContinue->setActive(true);
    return;
  }
  BackDeviceGame::status = kStatusWaiting;
  ControlEndgame::win = false;
  startRoutine(showEndGameNextFrame());
}

qv::Routine CheckGameEndFail::showEndGameNextFrame() {
  co_await qv::NextFrame{};
  if (panelEndgame) panelEndgame->setActive(true);
}
