#pragma once
// Frame timings for benchmarks, one line a frame: seconds since the run began, the process's CPU seconds so
// far (every thread), the milliseconds the frame kept the main thread busy (pacing sleeps left out), and 1
// when it drew pixels or 0 when it changed nothing and was not drawn.

#include "platform/backend/Backend.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace qv {

class FrameLog {
 public:
  using Clock = std::chrono::steady_clock;

  /// Writes to `file`; with an empty path, or one that can't be opened (logged), it writes nothing.
  FrameLog(const std::filesystem::path& file, Clock::time_point runStart);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  /// One frame that began at `frameStart` and has just presented as `present` tells.
  void frame(Clock::time_point frameStart, const PresentReport& present, int textureSwitches);

 private:
  std::FILE* out_ = nullptr;
  Clock::time_point runStart_;
};

}  // namespace qv
