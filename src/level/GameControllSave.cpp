// The saved game: the board of the last turn, kept in the preferences store.

#include "level/GameControll.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

// Saving comes with the resume; until then nothing is written, so a resume finds no saved board.
void GameControll::SaveGame() {}

void GameControll::LoadGame() {
  qv::logLine("saved game: nothing to resume yet; playing the highest unlocked level");
  levelPlaying = engine().prefs().getInt("b");
  NewLevelStart();
}
