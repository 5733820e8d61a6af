#include "platform/core/Log.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>

namespace qv {
namespace {

void defaultSink(std::string_view line) {
#ifdef __ANDROID__
  SDL_Log("%.*s", static_cast<int>(line.size()), line.data());
#else
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
#endif
}

LogSink& currentSink() {
  // Built on first use, so a line logged during static initialisation already finds a sink.
  static LogSink sink = defaultSink;
  return sink;
}

// Read from the audio thread too (a sound card's own complaints are details).
std::atomic<bool> verboseRun{false};
std::atomic<bool> installedSink{false};

}  // namespace

void logLine(std::string_view line) { currentSink()(line); }

bool detailShown() {
  return verboseRun.load(std::memory_order_relaxed) || installedSink.load(std::memory_order_relaxed);
}

void logDetailLine(std::string_view line) {
  if (detailShown()) logLine(line);
}

void setVerbose(bool verbose) { verboseRun.store(verbose, std::memory_order_relaxed); }

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(currentSink());
  currentSink() = sink ? std::move(sink) : LogSink(defaultSink);
  // A test handing back the sink it replaced restores the console, not a sink of its own.
  using Plain = void (*)(std::string_view);
  const Plain* plain = currentSink().target<Plain>();
  installedSink.store(!plain || *plain != defaultSink, std::memory_order_relaxed);
  return previous;
}

}  // namespace qv
