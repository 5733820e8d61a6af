#pragma once
// Plain log lines: stderr on desktop, the system log on a phone. Tests may capture them.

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

/// Installs a sink and returns the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

}  // namespace qv
