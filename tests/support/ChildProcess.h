#pragma once
// A program started in the background with its output piped back line by line, so a test can wait for
// what it writes, signal or kill it at that moment, and collect its exit status.

#include <optional>
#include <string>
#include <vector>

namespace qv::test {

class ChildProcess {
 public:
  /// Which output to read.
  enum class Stream { out, err };

  /// Starts `program` with `args` (no shell).
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  /// Kills the program if it still runs and reaps it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// The next whole line written to `stream`; nothing once it has ended, or after `limitSeconds` of waiting
  /// (a bound so a stuck program fails the test instead of hanging it).
  std::optional<std::string> readLine(Stream stream, double limitSeconds = 60);
  /// Sends `signal` to the program.
  void signal(int signal);
  /// Waits for the end: the exit status, or minus the signal that ended it.
  int wait();
  /// Everything written to `stream` and not read yet; call after wait().
  std::string rest(Stream stream);

 private:
  struct Pipe {
    int fd = -1;
    std::string buffer;
    bool open = true;
  };
  Pipe& pipe(Stream stream) { return stream == Stream::out ? out_ : err_; }
  // Reads whatever either pipe has, waiting at most `limitSeconds`; false when nothing came.
  bool pump(double limitSeconds);

  int pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  Pipe out_;
  Pipe err_;
};

}  // namespace qv::test
