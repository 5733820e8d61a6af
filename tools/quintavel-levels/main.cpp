// quintavel-levels: the level author's tool. One entry per command in the table below.

#include "LevelBalance.h"
#include "LevelFolderCheck.h"
#include "LevelGenerate.h"
#include "LevelRender.h"
#include "LevelSelection.h"

#include <charconv>

#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Separates a malformed command line from status 1, which the commands use for levels that cannot
// be played.
constexpr int kUsageStatus = 2;

// One row of kCommands. Both usage() and main() walk that table, so a new command needs only a run
// function and a row.
struct Command {
  std::string_view name;
  std::string_view arguments;
  std::string_view summary;
  /// Runs the command with the arguments after its name; returns the exit status.
  int (*run)(const std::vector<std::string>& arguments);
};

// Declared early because the run functions call it, while its definition reads the table that
// names those functions.
int usage(std::FILE* to, int status);

int runCheck(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return usage(stderr, kUsageStatus);
  return qv::checkLevelFolder(arguments.empty() ? "assets" : arguments[0], std::cout);
}

int runRender(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2 || arguments.size() > 3) return usage(stderr, kUsageStatus);
  int level = 0;
  const std::string& number = arguments[0];
  // from_chars stops at the first character that does not fit, so success alone is not enough.
  // "12x" yields 12 with end at the x, and the end test rejects it; empty or overflowing text sets
  // error, and 0 or less fails the last test.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
  if (error != std::errc() || end != number.data() + number.size() || level < 1) {
    std::fprintf(stderr, "quintavel-levels: \"%s\" is not a level number\n", number.c_str());
    return kUsageStatus;
  }
  // The command line gives N, OUT, DIR, while renderLevel takes the folder first, hence the
  // changed order.
  return qv::renderLevel(arguments.size() == 3 ? arguments[2] : "assets", level, arguments[1], std::cerr);
}

// DIR and LEVELS, both optional, in that order; the levels default to every one with a recipe.
int runGenerate(const std::vector<std::string>& arguments) {
  std::vector<std::string> rest = arguments;
  const bool checkOnly = !rest.empty() && rest[0] == "--check";
  if (checkOnly) rest.erase(rest.begin());
  if (rest.size() > 2) return usage(stderr, kUsageStatus);
  const std::string dir = rest.empty() ? "assets" : rest[0];
  std::vector<int> levels = qv::levelsWithRecipes(dir);
  if (rest.size() == 2) {
    const auto chosen = qv::parseLevelSelection(rest[1], levels.empty() ? 0 : levels.back());
    if (!chosen) {
      std::fprintf(stderr, "quintavel-levels: \"%s\" is not a list of levels with recipes\n", rest[1].c_str());
      return kUsageStatus;
    }
    levels = *chosen;
  }
  return qv::generateLevels(dir, levels, checkOnly, std::cout);
}

bool positive(const std::string& text, int& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 1;
}

// [--replay | --plot] [--seeds K] [--jobs N] [--out DOCS] [DIR] [LEVELS]
int runBalance(const std::vector<std::string>& arguments) {
  qv::BalanceOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const bool valued = a == "--seeds" || a == "--jobs" || a == "--out";
    if (a == "--replay") {
      options.replay = true;
    } else if (a == "--plot") {
      options.plotOnly = true;
    } else if (valued && i + 1 < arguments.size()) {
      const std::string& v = arguments[++i];
      if (a == "--out")
        options.out = v;
      else if (!positive(v, a == "--seeds" ? options.seeds : options.processes))
        return usage(stderr, kUsageStatus);
    } else if (a.starts_with("--") || positional.size() == 2) {
      return usage(stderr, kUsageStatus);
    } else {
      positional.push_back(a);
    }
  }
  if (!positional.empty()) options.assets = positional[0];
  if (positional.size() == 2) {
    const auto chosen = qv::parseLevelSelection(positional[1], 1 << 20);
    if (!chosen) {
      std::fprintf(stderr, "quintavel-levels: \"%s\" is not a list of levels\n", positional[1].c_str());
      return kUsageStatus;
    }
    options.levels = *chosen;
  }
  return qv::balanceLevels(options, std::cout);
}

constexpr std::array kCommands{
    Command{"check", "[DIR]",
            "check DIR/levels/ball_starting.txt and every DIR/levels/mapdata<N>.txt (DIR defaults to assets)",
            runCheck},
    Command{"render", "N OUT.png [DIR]", "draw level N's starting board, as the game shows it, to OUT.png", runRender},
    Command{"generate", "[--check] [DIR] [LEVELS]",
            "make DIR/levels/mapdata<N>.txt and its ball count from mapdata<N>.recipe.json for each level in LEVELS "
            "(\"31-40,45\"; default every level with a recipe); --check only reports texts that differ",
            runGenerate},
    Command{
        "balance", "[--replay | --plot] [--seeds K] [--jobs N] [--out DOCS] [DIR] [LEVELS]",
        "play LEVELS of DIR (default every level of assets) with the strong and the human-like bot, seeds 1 to K "
        "(default 4), N runs at a time (default one per core); write DOCS/levels.md, levels.png and levels-runs.tsv "
        "(DOCS defaults to docs); --replay plays the runs recorded there again and reports any that differ; --plot "
        "draws levels.png again from the recorded runs",
        runBalance},
};

// Prints the table to the given stream and hands status back, so callers can return it directly:
// --help gives 0 on stdout, mistakes give 2 on stderr. A string_view need not end in a null, so
// each is printed with its length, cast to the int that %.*s expects.
int usage(std::FILE* to, int status) {
  std::fprintf(to, "usage: quintavel-levels <command> [arguments]\n");
  for (const Command& command : kCommands)
    std::fprintf(to, "  %.*s %.*s\n      %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(command.arguments.size()), command.arguments.data(),
                 static_cast<int>(command.summary.size()), command.summary.data());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage(stderr, kUsageStatus);
  if (args[0] == "--help" || args[0] == "-h") return usage(stdout, 0);
  // The command receives only what follows its name: "render 3 a.png" calls runRender with "3" and
  // "a.png".
  for (const Command& command : kCommands)
    if (args[0] == command.name) return command.run({args.begin() + 1, args.end()});
  std::fprintf(stderr, "quintavel-levels: unknown command \"%s\"\n", args[0].c_str());
  return usage(stderr, kUsageStatus);
}
