#include "app/Script.h"

#include "platform/core/FileRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <tuple>

namespace qv {
namespace {

struct Verb {
  std::string_view word;
  ScriptVerb verb;
  enum class Args { none, point, value, name } args;
};

constexpr Verb kVerbs[] = {
    {"down", ScriptVerb::down, Verb::Args::point},
    {"drag", ScriptVerb::drag, Verb::Args::point},
    {"up", ScriptVerb::up, Verb::Args::point},
    {"exit", ScriptVerb::exit, Verb::Args::none},
    {"slider-down", ScriptVerb::sliderDown, Verb::Args::value},
    {"slider", ScriptVerb::slider, Verb::Args::value},
    {"slider-up", ScriptVerb::sliderUp, Verb::Args::none},
    {"click", ScriptVerb::click, Verb::Args::name},
    {"back", ScriptVerb::back, Verb::Args::none},
    {"dump", ScriptVerb::dump, Verb::Args::none},
    {"quit", ScriptVerb::quit, Verb::Args::none},
};

// The whole word has to be a number: "1.5x" stops at the x and is refused, and so is "+1", because
// from_chars takes no plus sign. It does accept "inf" and "nan", which the isfinite test turns
// away.
bool readNumber(std::string_view word, double& out) {
  const char* end = word.data() + word.size();
  const auto result = std::from_chars(word.data(), end, out);
  return result.ec == std::errc{} && result.ptr == end && std::isfinite(out);
}

// The words are views into `line`, so they are valid only while the script's text is. Carriage
// returns count as blanks, which makes files with Windows line ends read the same.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks bring `start` to the end of the line, and this test keeps them from adding
    // an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Reads one line into `command`; an empty message means it is fine.
std::string readLine(const std::vector<std::string_view>& words, ScriptCommand& command) {
  double time = 0;
  if (!readNumber(words[0], time)) return "expected a time in seconds, found '" + std::string(words[0]) + "'";
  if (time < 0) return "time " + std::string(words[0]) + " is negative";
  command.time = time;
  if (words.size() < 2) return "a time needs a command after it";

  const Verb* verb = nullptr;
  for (const Verb& v : kVerbs) {
    if (v.word == words[1]) verb = &v;
  }
  if (!verb) return "unknown command '" + std::string(words[1]) + "'";
  command.verb = verb->verb;
  const std::string name(verb->word);
  const std::size_t args = words.size() - 2;
  switch (verb->args) {
    case Verb::Args::none:
      if (args != 0) return "'" + name + "' takes no arguments";
      return {};
    case Verb::Args::point: {
      double x = 0, y = 0;
      if (args != 2) return "'" + name + "' takes X and Y";
      if (!readNumber(words[2], x)) return "'" + name + "': X '" + std::string(words[2]) + "' is not a number";
      if (!readNumber(words[3], y)) return "'" + name + "': Y '" + std::string(words[3]) + "' is not a number";
      // A world point is single precision: past its range it would be infinite.
      for (const auto& [axis, value, word] : {std::tuple{"X", x, words[2]}, std::tuple{"Y", y, words[3]}})
        if (std::fabs(value) > std::numeric_limits<float>::max())
          return "'" + name + "': " + axis + " '" + std::string(word) + "' is out of range";
      command.point = {static_cast<float>(x), static_cast<float>(y)};
      return {};
    }
    case Verb::Args::value: {
      double v = 0;
      if (args != 1) return "'" + name + "' takes one value from 0 to 1";
      if (!readNumber(words[2], v)) return "'" + name + "': '" + std::string(words[2]) + "' is not a number";
      if (v < 0 || v > 1) return "'" + name + "': value " + std::string(words[2]) + " is outside 0 to 1";
      command.value = static_cast<float>(v);
      return {};
    }
    case Verb::Args::name:
      if (args != 1) return "'" + name + "' takes one object name";
      command.name = std::string(words[2]);
      return {};
  }
  return {};
}

}  // namespace

bool Script::load(const std::filesystem::path& file, std::string& error) {
  const FileRead read = readFileBounded(file, kMaxBytes);
  if (!read) {
    error = file.string() + ": " + (read.failure == FileRead::Failure::missing ? "cannot be read" : read.error);
    return false;
  }
  return parse(read.bytes, file.string(), error);
}

bool Script::parse(std::string_view text, const std::string& fileName, std::string& error) {
  fileName_ = fileName;
  commands_.clear();
  int lineNumber = 0;
  double previous = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;

    ScriptCommand command;
    command.line = lineNumber;
    std::string message = readLine(words, command);
    if (message.empty() && command.time < previous) {
      std::ostringstream out;
      out << "time " << words[0] << " comes before the previous line's " << previous;
      message = out.str();
    }
    if (!message.empty()) {
      std::ostringstream where;
      where << fileName << ':' << lineNumber << ": " << message;
      error = where.str();
      commands_.clear();
      return false;
    }
    previous = command.time;
    commands_.push_back(std::move(command));
  }
  return true;
}

}  // namespace qv
