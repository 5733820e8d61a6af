#pragma once
// The saved endless run: its seed, turn and balls, and the board's rows in the saved game's line form. It
// has keys of its own, one set for endless play and one for the daily challenge, beside the level game's
// saved game, which it never touches. It is read strictly: a run the game could not have written is
// refused with a log line and a fresh run starts instead.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Preferences;
}

struct EndlessSave {
  /// The run's seed.
  std::uint64_t seed = 0;
  /// The day of a daily run, "YYYY-MM-DD"; empty in endless play.
  std::string day;
  /// The turn being played, from 1.
  int turn = 1;
  /// The rows the run has generated so far.
  int rows = 0;
  /// The volley's ball count.
  int balls = 1;
  /// The chained score.
  int score = 0;
  /// The launch point's x on the launch line.
  float launchX = 0;
  /// Whether the run has used its continue.
  bool continueUsed = false;
  /// The board's codes and values by list index from the lowest window row, nine a row.
  std::vector<std::int32_t> codes;
  std::vector<std::int32_t> values;

  /// The saved run of the slot (DataString's endless or daily run prefix) when it may be resumed.
  static std::optional<EndlessSave> read(const qv::Preferences& prefs, std::string_view slot, float wallX);
  /// Writes the run into the slot; `codesLine` and `valuesLine` are the board's saved lines.
  void write(qv::Preferences& prefs, std::string_view slot, std::string_view codesLine,
             std::string_view valuesLine) const;
  /// Whether the slot holds a run that may be resumed.
  static bool resumable(const qv::Preferences& prefs, std::string_view slot);
  /// Whether the slot's run may be resumed: set while it is played, cleared when it is over.
  static void setResumable(qv::Preferences& prefs, std::string_view slot, bool resumable);
};
