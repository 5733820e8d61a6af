#include "app/FrameLog.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace qv {
namespace {

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds(FrameLog::Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

FrameLog::FrameLog(const std::filesystem::path& file, Clock::time_point runStart) : runStart_(runStart) {
  if (file.empty()) return;
  out_ = std::fopen(file.c_str(), "w");
  if (!out_) log("frame log '", file.string(), "' cannot be written: ", std::strerror(errno));
}

FrameLog::~FrameLog() {
  if (out_) std::fclose(out_);
}

void FrameLog::frame(Clock::time_point frameStart, const PresentReport& present, int textureSwitches) {
  if (!out_) return;
  const Clock::time_point now = Clock::now();
  const double busyMs = (seconds(now - frameStart) - present.waitedSeconds) * 1000.0;
  std::fprintf(out_, "%.4f %.4f %.3f %d %d\n", seconds(now - runStart_), processCpuSeconds(), busyMs,
               present.drawn ? 1 : 0, textureSwitches);
}

}  // namespace qv
