#include "Run.h"

#include "Life.h"

#include "level/Progress.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/Preferences.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

namespace chaos {
namespace {

constexpr int kMostSeededLevel = 25;
constexpr int kLogLinesShown = 12;

const char* endingName(Ending ending) {
  switch (ending) {
    case Ending::quit: return "quit";
    case Ending::kill: return "SIGKILL after";
    case Ending::killMidFrame: return "SIGKILL inside";
  }
  return "";
}

const char* paceName(Pace pace) {
  switch (pace) {
    case Pace::steady: return "steady";
    case Pace::fast: return "fast";
    case Pace::slow: return "slow";
    case Pace::uneven: return "uneven";
  }
  return "";
}

// A returning player: some levels unlocked, some stars won.
void seedProgress(const std::filesystem::path& data, qv::Random& random, Carry& carry) {
  qv::Preferences prefs(data / "prefs.sqlite3");
  carry.unlocked = random.range(2, kMostSeededLevel + 1);
  prefs.setInt("b", carry.unlocked);
  carry.stars.assign(static_cast<std::size_t>(carry.unlocked), 0);
  for (int level = 1; level < carry.unlocked; ++level) {
    carry.stars[static_cast<std::size_t>(level)] = random.range(1, 4);
    Progress::recordStars(prefs, level, carry.stars[static_cast<std::size_t>(level)]);
  }
  prefs.commit();
}

LifePlan nextLife(qv::Random& random, std::int64_t framesLeft) {
  LifePlan plan;
  plan.seed = random.next();
  const int length = random.range(0, 4);
  plan.frames = length == 0 ? random.range(1, 30) : length == 3 ? random.range(1200, 4000) : random.range(30, 1200);
  const int ending = random.range(0, 20);
  plan.ending = ending < 9 ? Ending::quit : ending < 16 ? Ending::kill : Ending::killMidFrame;
  const int pace = random.range(0, 10);
  plan.pace = pace < 6 ? Pace::steady : pace == 6 ? Pace::fast : pace == 7 ? Pace::slow : Pace::uneven;
  if (plan.frames >= framesLeft) {
    plan.frames = static_cast<int>(framesLeft);
    plan.ending = Ending::quit;
  }
  return plan;
}

std::string tail(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::deque<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    if (lines.size() > kLogLinesShown) lines.pop_front();
  }
  std::string out;
  for (const std::string& line : lines) out += "\n    | " + line;
  return out;
}

std::string readAll(int fd) {
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

}  // namespace

Outcome runSeed(std::uint64_t seed, const RunOptions& options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-chaos-XXXXXX").string();
  if (!::mkdtemp(pattern.data()))
    return {false, std::string("cannot make a scratch folder: ") + std::strerror(errno), 0};
  const std::filesystem::path scratch = pattern;
  const Folders folders{scratch / "data", options.assets};
  std::filesystem::create_directories(folders.data);
  const std::filesystem::path logFile = scratch / "life.log";

  qv::Random random(seed);
  Carry carry;
  if (random.range(0, 2) == 0) seedProgress(folders.data, random, carry);
  Outcome outcome;
  while (outcome.held && carry.frame < options.frames) {
    const LifePlan plan = nextLife(random, options.frames - carry.frame);
    ++outcome.lives;
    std::ostringstream where;
    where << "life " << outcome.lives << " (" << endingName(plan.ending) << " frame " << plan.frames << ", "
          << paceName(plan.pace) << " frames)";
    if (options.verbose)
      std::fprintf(stderr, "chaos: seed %llu: %s from frame %lld\n", static_cast<unsigned long long>(seed),
                   where.str().c_str(), static_cast<long long>(carry.frame));
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {false, std::string("pipe: ") + std::strerror(errno), outcome.lives};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeFds[0]);
      if (!options.verbose) {
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
      }
      qv::setVerbose(true);  // the game's whole log, details too, is what a failure's tail shows
      ::alarm(static_cast<unsigned>(options.lifeSeconds));
      std::exit(live(plan, folders, carry, pipeFds[1], options.traceFrom));
    }
    ::close(pipeFds[1]);
    const std::string report = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::string carried, failed;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with(kCarryLine)) carried = line.substr(std::strlen(kCarryLine));
      if (line.starts_with(kFailLine)) failed = line.substr(std::strlen(kFailLine));
    }
    const bool plannedKill = plan.ending != Ending::quit && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!failed.empty()) {
      const auto space = failed.find(' ');
      outcome = {false, "frame " + failed.substr(0, space) + ", " + where.str() + ": " + failed.substr(space + 1),
                 outcome.lives};
    } else if ((plannedKill || exitedWell) && !carried.empty()) {
      carry = Carry::parse(carried);
    } else {
      std::ostringstream out;
      out << "frame " << carry.frame << "+, " << where.str() << ": ";
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        out << "hang: the life took more than " << options.lifeSeconds << " s";
      } else if (WIFSIGNALED(status)) {
        out << "crash: signal " << WTERMSIG(status) << " (" << strsignal(WTERMSIG(status)) << ")";
      } else {
        out << "crash or sanitizer report: exit status " << WEXITSTATUS(status);
      }
      if (!options.verbose) out << tail(logFile);
      outcome = {false, out.str(), outcome.lives};
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return outcome;
}

}  // namespace chaos
