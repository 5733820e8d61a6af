#include "support/ChildProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <utility>

namespace qv::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
  int outPipe[2];
  int errPipe[2];
  // pid_ stays -1, so signal() does nothing and wait() returns -1.
  if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(outPipe[1], STDOUT_FILENO);
    dup2(errPipe[1], STDERR_FILENO);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the exit handlers inherited from the test.
    _exit(127);
  }
  // The pipes report their end only once every write end is closed, this process's copies
  // included.
  close(outPipe[1]);
  close(errPipe[1]);
  out_.fd = outPipe[0];
  err_.fd = errPipe[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    wait();
  }
  for (Pipe* p : {&out_, &err_}) {
    if (p->fd >= 0) close(p->fd);
  }
}

bool ChildProcess::pump(double limitSeconds) {
  // poll skips negative descriptors, so an ended pipe no longer wakes it.
  pollfd fds[2] = {{out_.open ? out_.fd : -1, POLLIN, 0}, {err_.open ? err_.fd : -1, POLLIN, 0}};
  const int ready = poll(fds, 2, static_cast<int>(limitSeconds * 1000));
  if (ready <= 0) return false;
  bool got = false;
  for (int i = 0; i < 2; ++i) {
    Pipe& p = i == 0 ? out_ : err_;
    if (!p.open || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char bytes[4096];
    const ssize_t n = read(p.fd, bytes, sizeof bytes);
    if (n > 0) {
      p.buffer.append(bytes, static_cast<std::size_t>(n));
      got = true;
    } else if (n == 0 || errno != EINTR) {
      p.open = false;
      // An end counts as progress, so callers check the open flags again.
      got = true;
    }
  }
  return got;
}

std::optional<std::string> ChildProcess::readLine(Stream stream, double limitSeconds) {
  Pipe& p = pipe(stream);
  while (true) {
    const std::size_t end = p.buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = p.buffer.substr(0, end);
      p.buffer.erase(0, end + 1);
      return line;
    }
    // An unfinished last line stays buffered for rest().
    if (!p.open || (!out_.open && !err_.open) || !pump(limitSeconds)) return std::nullopt;
  }
}

void ChildProcess::signal(int signal) {
  // Once reaped, the process id may belong to another process.
  if (pid_ > 0 && !reaped_) kill(pid_, signal);
}

int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  if (!reaped_) {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {}
    reaped_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  return WIFSIGNALED(status_) ? -WTERMSIG(status_) : -1;
}

std::string ChildProcess::rest(Stream stream) {
  while ((out_.open || err_.open) && pump(5)) {}
  return std::exchange(pipe(stream).buffer, std::string());
}

}  // namespace qv::test
