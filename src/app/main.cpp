#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  qv::ParsedCommandLine parsed = qv::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quintavel: %s\n%s\n", parsed.error.c_str(), qv::usageLine());
    return 2;
  }
  if (parsed.options.showHelp) {
    std::printf("%s\n%s", qv::usageLine(), qv::helpText());
    return 0;
  }
  if (parsed.options.showVersion) {
    std::printf("quintavel %s\n", QUINTAVEL_VERSION);
    return 0;
  }
  qv::setVerbose(parsed.options.verbose);
  return qv::Application(std::move(parsed.options)).run();
}
