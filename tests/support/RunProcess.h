#pragma once
// Runs a program to the end and captures its exit status and output, for tests of whole binaries.

#include <string>
#include <vector>

namespace qv::test {

struct ProcessResult {
  int exitCode = -1;  ///< -1 when it did not exit normally
  std::string out;
  std::string err;
};

/// Runs `program` with `args` (no shell), waiting for it to finish.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace qv::test
