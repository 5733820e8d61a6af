#pragma once
// One run of the game: checks the folders, builds the engine and the game, runs frames until told to stop.

#include "app/CommandLine.h"

namespace qv {

class Application {
 public:
  explicit Application(Options options) : options_(std::move(options)) {}

  /// Runs to the end and returns the process exit status.
  int run();

 private:
  Options options_;
};

/// The data dir when none is given: the platform's per-user folder.
std::filesystem::path defaultDataDir();
/// The assets folder when none is given: beside the binary, else the source tree's.
std::filesystem::path defaultAssetsDir();

}  // namespace qv
