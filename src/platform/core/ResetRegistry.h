#pragma once
// Class-wide fields live for an application run; tests start a fresh run by resetting them all.

#include <functional>

namespace qv {

class ResetRegistry {
 public:
  /// Adds a reset that puts some class-wide fields back to their start-of-run values.
  static void add(std::function<void()> reset);
  /// Runs every registered reset, as at the start of a new application run.
  static void resetAll();
};

/// Registers a reset at static-initialisation time: `static qv::ResetOnNewRun r{[] { x = 0; }};`
struct ResetOnNewRun {
  explicit ResetOnNewRun(std::function<void()> reset) { ResetRegistry::add(std::move(reset)); }
};

}  // namespace qv
