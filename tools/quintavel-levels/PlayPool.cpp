#include "PlayPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace qv {
namespace {

std::string encode(const PlayResult& r) {
  std::ostringstream out;
  out << r.won << ' ' << r.turns << ' ' << r.balls << ' ' << r.stars << ' ' << r.score << ' ' << r.maxScore;
  return out.str();
}

PlayResult decode(const PlayJob& job, const std::string& text) {
  PlayResult r{job.level, std::string(job.skill.name), job.seed};
  std::istringstream in(text);
  in >> r.won >> r.turns >> r.balls >> r.stars >> r.score >> r.maxScore;
  if (!in) r = PlayResult{job.level, std::string(job.skill.name), job.seed};  // a run that died is a loss
  return r;
}

struct Running {
  std::size_t job;
  int pipe;
  std::string output;
};

}  // namespace

std::vector<PlayResult> playAll(const std::filesystem::path& assetsFolder, const std::vector<PlayJob>& jobs,
                                int processes) {
  std::vector<PlayResult> results(jobs.size());
  std::map<pid_t, Running> running;
  std::size_t next = 0;
  std::fflush(nullptr);  // a child must not flush the parent's buffered output a second time
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < processes) {
      int ends[2];
      if (pipe(ends) != 0) break;
      const pid_t child = fork();
      if (child == 0) {
        close(ends[0]);
        const PlayJob& job = jobs[next];
        // The game's log goes nowhere: thousands of runs would bury the report.
        if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(1);
        const std::string line = encode(playLevel(assetsFolder, job.level, job.skill, job.seed));
        const ssize_t wrote = write(ends[1], line.data(), line.size());
        _exit(wrote == static_cast<ssize_t>(line.size()) ? 0 : 1);
      }
      close(ends[1]);
      if (child < 0) {
        close(ends[0]);
        break;
      }
      running.emplace(child, Running{next++, ends[0], {}});
    }
    // A child's line is short: read it when its pipe closes, then reap the child.
    std::vector<pollfd> waits;
    std::vector<pid_t> children;
    for (const auto& [pid, run] : running) {
      waits.push_back({run.pipe, POLLIN, 0});
      children.push_back(pid);
    }
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < waits.size(); ++i) {
      if (!(waits[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const auto it = running.find(children[i]);
      Running& run = it->second;
      char buffer[256];
      const ssize_t got = read(run.pipe, buffer, sizeof buffer);
      if (got > 0) {
        run.output.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      close(run.pipe);
      waitpid(it->first, nullptr, 0);
      results[run.job] = decode(jobs[run.job], run.output);
      running.erase(it);
    }
  }
  return results;
}

}  // namespace qv
