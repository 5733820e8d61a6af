#pragma once
// How a bot plays: how far ahead it traces a shot, how steady its hand is and how quick it is.

#include <optional>
#include <string_view>

struct BotSkill {
  /// The name on the command line and in reports.
  std::string_view name = "strong";
  /// Bounces off walls and blocks traced ahead for each candidate aim.
  int bounces = 30;
  /// Largest aim error, in degrees either way.
  float aimNoiseDegrees = 0;
  /// Frames spent looking at a board or a panel before acting.
  int reactionFrames = 12;
  /// Up to this many frames more, drawn at random each time.
  int reactionSpread = 0;

  /// Traces far, aims exactly, reacts at once. Both skills play for the win (the block nearest the danger
  /// line first, then the most blocks on one path); the long trace is what finds the chains that earn stars.
  static BotSkill strong();
  /// Sees two bounces ahead, misses by up to 2 degrees, takes a player's moment.
  static BotSkill human();
  /// The skill of that name, or nothing.
  static std::optional<BotSkill> named(std::string_view name);
};
