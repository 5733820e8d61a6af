#pragma once
// The game's entry point: registers its scenes and state fields with the engine.

#include "play/BotSkill.h"

#include <optional>
#include <string>

namespace qv {
class Engine;
}

/// What the command line asks of the game before its first scene starts.
struct GameLaunch {
  GameLaunch(int startLevel = 0, std::optional<BotSkill> bot = std::nullopt) : level(startLevel), autoplay(bot) {}

  int level = 0;                     ///< 0: resume or the highest unlocked level
  std::optional<BotSkill> autoplay;  ///< the bot that plays, if any
  bool endless = false;              ///< start an endless run instead of the levels
  bool daily = false;                ///< start the challenge of `today` instead of the levels
  std::string today;                 ///< the calendar day, "YYYY-MM-DD" in UTC: the daily challenge's
};

/// Starts what the game can do before its window opens: its art is painted on another thread meanwhile.
void prepareGame();

/// Registers the boot, game and menu scenes and the game's fields of the state line.
void installGame(qv::Engine& engine, const GameLaunch& launch);
