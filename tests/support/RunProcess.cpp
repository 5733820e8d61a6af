#include "support/RunProcess.h"

#include "support/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace qv::test {
namespace {
std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args) {
  TempDir capture;
  const auto outFile = capture.path() / "out";
  const auto errFile = capture.path() / "err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv fails; _exit skips the exit handlers and stdio flushing inherited from
    // the test process.
    _exit(127);
  }
  ProcessResult result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal keeps the default of -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = slurp(outFile);
  result.err = slurp(errFile);
  return result;
}

}  // namespace qv::test
