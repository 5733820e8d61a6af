// quintavel-levels: the level author's tool. One entry per command in the table below.

#include "LevelFolderCheck.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;

struct Command {
  std::string_view name;
  std::string_view arguments;
  std::string_view summary;
  /// Runs the command with the arguments after its name; returns the exit status.
  int (*run)(const std::vector<std::string>& arguments);
};

int usage(std::FILE* to, int status);

int runCheck(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return usage(stderr, kUsageStatus);
  return qv::checkLevelFolder(arguments.empty() ? "assets" : arguments[0], std::cout);
}

constexpr std::array kCommands{
    Command{"check", "[DIR]",
            "check DIR/levels/ball_starting.txt and every DIR/levels/mapdata<N>.txt (DIR defaults to assets)",
            runCheck},
};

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
  for (const Command& command : kCommands)
    if (args[0] == command.name) return command.run({args.begin() + 1, args.end()});
  std::fprintf(stderr, "quintavel-levels: unknown command \"%s\"\n", args[0].c_str());
  return usage(stderr, kUsageStatus);
}
