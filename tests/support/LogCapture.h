#pragma once
// Collects every log line while it lives, so a test can check what was logged.

#include "platform/core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv::test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { setLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  /// Whether some line contains `text`.
  bool contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

 private:
  std::vector<std::string> lines_;
  LogSink previous_;
};

}  // namespace qv::test
