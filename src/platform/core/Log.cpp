/*
 * Passes finished log lines to one process-wide sink that callers can swap.
 */
#include "platform/core/Log.h"

#include <SDL.h>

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

}  // namespace

void logLine(std::string_view line) { currentSink()(line); }

LogSink setLogSink(LogSink sink) {
  LogSink previous = std::move(currentSink());
  currentSink() = sink ? std::move(sink) : LogSink(defaultSink);
  return previous;
}

}  // namespace qv
