#pragma once
// The boot component: on the first start with a network it looks for the instant app's cookie and, when the
// cookie holds anything, carries the player on to level 6.

#include "platform/core/Component.h"

#include <filesystem>

namespace qv {
class Preferences;
}

class Bootrap : public qv::Component {
 public:
  /// The level a player from the instant app continues at.
  static constexpr int kTransferLevel = 6;

  /// Keeps itself across scenes and runs the transfer once per installation. The ad manager must exist
  /// already: its network check is the one the transfer asks.
  void onCreated() override;

  /// Raises the unlocked level to 6 and points the saved game's level at it, keeping a game that can be
  /// resumed and any progress beyond 6.
  static void transferProgress(qv::Preferences& prefs);

 private:
  std::filesystem::path cookieFile() const;
};
