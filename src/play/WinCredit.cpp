#include "play/WinCredit.h"

#include "game/PlayState.h"
#include "level/Progress.h"
#include "platform/core/Engine.h"
#include "play/GameControll.h"
#include "services/Analytics.h"

void recordStarsAndReport(GameControll& game) {
  Progress::recordStars(game.engine().prefs(), playState.levelPlaying, game.star);
  reportWinOnce();
}

// A cleared board is credited on pause and on quit as well as by the end panel: the first of them reports it.
void reportWinOnce() {
  if (playState.winReported) return;
  playState.winReported = true;
  Analytics::logEvent("game_win");
  Analytics::logEventLevel("game_win_level", playState.levelPlaying);
}
