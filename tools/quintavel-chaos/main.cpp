// quintavel-chaos: plays seeded runs of random input through the game's own input handlers, quits and
// kills it at random frames and restarts it on the same data dir, and checks the game's promises after
// every frame. Each failing run prints its seed, the frame and what broke; the last line counts the runs
// that held.
//
//   quintavel-chaos [--runs N] [--first S] [--seed S]... [--seeds-file FILE] [--jobs J] [--frames N]
//                   [--assets DIR] [--verbose] [--trace-from F]
//
// --trace-from F prints the state line after each frame from run frame F on (with --verbose, to stderr). [--trace-from
// F]

#include "Run.h"

#include "app/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: quintavel-chaos [--runs N] [--first S] [--seed S]... [--seeds-file FILE] [--jobs J] [--frames N] "
    "[--assets DIR] [--verbose] [--trace-from F]\n";

template <class Number>
bool number(const std::string& text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// Seeds of a file, one a line; '#' starts a comment.
bool readSeeds(const std::string& file, std::vector<std::uint64_t>& seeds) {
  std::ifstream in(file);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const auto last = line.find_last_not_of(" \t");
    std::uint64_t seed = 0;
    if (!number(line.substr(first, last - first + 1), seed)) return false;
    seeds.push_back(seed);
  }
  return true;
}

struct Running {
  std::uint64_t seed = 0;
  int fd = -1;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint64_t> seeds;
  std::uint64_t runs = 0, first = 1;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  chaos::RunOptions options;
  options.assets = qv::defaultAssetsDir();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const std::string value = hasValue ? argv[i + 1] : "";
    bool ok = hasValue;
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    } else if (arg == "--runs") {
      ok = ok && number(value, runs);
    } else if (arg == "--first") {
      ok = ok && number(value, first);
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      ok = ok && number(value, seed);
      seeds.push_back(seed);
    } else if (arg == "--seeds-file") {
      ok = ok && readSeeds(value, seeds);
    } else if (arg == "--jobs") {
      ok = ok && number(value, jobs) && jobs > 0;
    } else if (arg == "--frames") {
      ok = ok && number(value, options.frames) && options.frames > 0;
    } else if (arg == "--trace-from") {
      ok = ok && number(value, options.traceFrom);
    } else if (arg == "--assets") {
      options.assets = value;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "quintavel-chaos: bad argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
    ++i;
  }
  for (std::uint64_t n = 0; n < runs; ++n) seeds.push_back(first + n);
  if (seeds.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }

  std::map<pid_t, Running> running;
  std::size_t next = 0, held = 0;
  const auto collect = [&] {
    int status = 0;
    const pid_t done = ::wait(&status);
    const auto found = running.find(done);
    if (found == running.end()) return;
    std::string failure;
    char buffer[4096];
    for (ssize_t n; (n = ::read(found->second.fd, buffer, sizeof buffer)) > 0;)
      failure.append(buffer, static_cast<std::size_t>(n));
    ::close(found->second.fd);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++held;
    } else {
      std::printf("chaos: seed %llu: %s\n", static_cast<unsigned long long>(found->second.seed),
                  failure.empty() ? "the run itself failed" : failure.c_str());
      std::fflush(stdout);
    }
    running.erase(found);
  };
  while (next < seeds.size() || !running.empty()) {
    if (next < seeds.size() && running.size() < jobs) {
      int fds[2];
      if (::pipe(fds) != 0) return 1;
      std::fflush(stdout);
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(fds[0]);
        const chaos::Outcome outcome = chaos::runSeed(seeds[next], options);
        if (!outcome.held) (void)!::write(fds[1], outcome.failure.data(), outcome.failure.size());
        ::_exit(outcome.held ? 0 : 1);
      }
      ::close(fds[1]);
      running[child] = {seeds[next++], fds[0]};
    } else {
      collect();
    }
  }
  std::printf("chaos: %zu of %zu runs held\n", held, seeds.size());
  return held == seeds.size() ? 0 : 1;
}
