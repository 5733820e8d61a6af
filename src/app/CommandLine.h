#pragma once
// The options of the quintavel binary, shared by players, tests, QA and bots.

#include "play/BotSkill.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  int level = 0;         ///< 0: as the game decides (resume or the highest unlocked level)
  bool endless = false;  ///< play an endless run instead of the levels
  std::string daily;     ///< play the challenge of this day, "YYYY-MM-DD"; empty: none
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir;
  std::filesystem::path settingsFile;
  std::optional<std::uint64_t> seed;
  std::filesystem::path scriptFile;
  bool dumpState = false;
  std::filesystem::path screenshotFile;
  std::filesystem::path frameLogFile;
  std::optional<BotSkill> autoplay;  ///< the bot that plays, if any
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string renderer;  ///< SDL's render driver by name; empty: SDL's own choice
  bool verbose = false;  ///< routine detail lines reach the console too
  bool showVersion = false;
  bool showHelp = false;
};

/// What parsing the command line gave: options, or the reason they are unusable.
struct ParsedCommandLine {
  Options options;
  std::string error;  ///< empty when the options are usable
};

/// Parses argv (without the program name).
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

/// The one-line usage summary printed with an error.
const char* usageLine();

/// The full help text.
const char* helpText();

}  // namespace qv
