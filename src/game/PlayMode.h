#pragma once
// What the game scene plays: the levels, or an endless run of generated rows, the daily challenge being
// the endless run of one calendar day's seed. The menu or the command line picks it, the game scene plays
// it; the play state holds it across scene loads (`playState.mode`).

#include <cstdint>
#include <string>

struct PlayMode {
  enum class Kind { levels, endless, daily };
  Kind kind = Kind::levels;
  /// The seed of the next fresh endless run; each fresh run moves it on, so a retry meets another board.
  std::uint64_t nextSeed = 0;
  /// The day of the daily challenge, "YYYY-MM-DD" in UTC.
  std::string day;

  /// True in an endless run, the daily challenge's included.
  bool endless() const { return kind != Kind::levels; }
  /// The name of the mode on the state line and in analytics: "levels", "endless" or "daily".
  const char* name() const;
};
