#pragma once
// Plain log lines: stderr on desktop, the system log on a phone. Tests may capture them.
// Two kinds: notices (something went wrong, or the player asked for it) always reach the console; details
// (routine facts: a save, an unreachable host, a silent sound card) reach it only in a verbose run. A sink
// a test installs sees both.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace qv {

/// Receives every log line; replaced by tests to inspect what was logged.
using LogSink = std::function<void(std::string_view line)>;

/// Writes one line to the current sink.
void logLine(std::string_view line);

/// Concatenates its arguments with operator<< and writes them as one line.
template <class... Parts>
void log(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  logLine(out.str());
}

/// Whether a detail line goes anywhere: in a verbose run, or to a sink a test installed.
bool detailShown();

/// Writes one detail line, when details are shown.
void logDetailLine(std::string_view line);

/// A detail line made as `log` makes one; nothing is formatted when details are not shown.
template <class... Parts>
void logDetail(const Parts&... parts) {
  if (detailShown()) log(parts...);
}

/// Which of the two a line is.
enum class LogKind { notice, detail };

/// A line of the given kind.
template <class... Parts>
void logAs(LogKind kind, const Parts&... parts) {
  if (kind == LogKind::detail) {
    logDetail(parts...);
  } else {
    log(parts...);
  }
}

/// Turns detail lines on the console on or off (off at start).
void setVerbose(bool verbose);

/// Installs a sink and returns the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

}  // namespace qv
