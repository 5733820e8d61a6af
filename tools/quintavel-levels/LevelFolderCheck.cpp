#include "LevelFolderCheck.h"

#include "level/LevelText.h"
#include "platform/assets/TextAssets.h"
#include "screens/NewPieceCard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace qv {
namespace {

using Severity = LevelDiagnostic::Severity;

constexpr std::string_view kLevelPrefix = "mapdata";
constexpr std::string_view kTextSuffix = ".txt";

// The level number a file name stands for: "mapdata" + digits + ".txt"; nothing for any other file.
std::optional<std::string> levelDigitsOf(const std::string& fileName) {
  const std::string_view name(fileName);
  if (!name.starts_with(kLevelPrefix) || !name.ends_with(kTextSuffix)) return std::nullopt;
  const std::string_view digits =
      name.substr(kLevelPrefix.size(), name.size() - kLevelPrefix.size() - kTextSuffix.size());
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::string(digits);
}

// The game asks for "mapdata" + the level in decimal, so only names it can produce are ever loaded.
std::optional<int> loadedLevelOf(const std::string& digits) {
  // Needs at least one digit, which levelDigitsOf ensures. Nine digits at most keep stoi within
  // int; the leading-zero test also refuses level 0.
  if (digits.front() == '0' || digits.size() > 9) return std::nullopt;
  return std::stoi(digits);
}

// Prints findings and keeps running totals across files; the stream must outlive it.
class Report {
 public:
  explicit Report(std::ostream& out) : out_(out) {}

  /// Prints the findings of one file in line order and counts them.
  void file(const std::filesystem::path& path, std::vector<LevelDiagnostic> found) {
    // Stable, so findings at the same position keep the order they were added: a missing ball
    // count at 1:1 stays ahead of a text fault at 1:1.
    std::stable_sort(found.begin(), found.end(), [](const LevelDiagnostic& a, const LevelDiagnostic& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    for (const LevelDiagnostic& diagnostic : found) {
      out_ << formatDiagnostic(path.string(), diagnostic) << '\n';
      // The conditional picks the counter itself, so whatever is not an error counts as a warning.
      ++(diagnostic.severity == Severity::error ? errors_ : warnings_);
    }
  }

  int errors() const { return errors_; }
  int warnings() const { return warnings_; }

 private:
  std::ostream& out_;
  int errors_ = 0;
  int warnings_ = 0;
};

// A piece is met alone first, so that its card and its first board teach one thing: a level that holds a
// kind no level before it holds, beside any other kind, is reported.
class FirstMeetings {
 public:
  void level(const std::vector<std::int32_t>& codes, std::vector<LevelDiagnostic>& found) {
    std::set<NewPieceCard::Kind> kinds;
    for (const std::int32_t code : codes)
      if (NewPieceCard::Kind kind; NewPieceCard::kindOf(code, kind)) kinds.insert(kind);
    std::vector<NewPieceCard::Kind> fresh;
    for (const NewPieceCard::Kind kind : kinds)
      if (met_.insert(kind).second) fresh.push_back(kind);
    if (fresh.empty() || kinds.size() == 1) return;
    std::string others;
    for (const NewPieceCard::Kind kind : kinds)
      if (kind != fresh.front()) others += (others.empty() ? "" : ", ") + std::string(NewPieceCard::nameOf(kind));
    found.push_back({1, 1, Severity::warning,
                     "the " + std::string(NewPieceCard::nameOf(fresh.front())) + " is met first here beside " + others +
                         ": bring each piece in alone"});
  }

 private:
  std::set<NewPieceCard::Kind> met_;
};

}  // namespace

int checkLevelFolder(const std::filesystem::path& assetsFolder, std::ostream& out) {
  const TextAssets assets(assetsFolder);
  const std::filesystem::path levels = assetsFolder / "levels";
  Report report(out);

  std::map<int, std::filesystem::path> levelTexts;
  std::vector<std::filesystem::path> neverLoaded;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(levels, error)) {
    const auto digits = levelDigitsOf(entry.path().filename().string());
    if (!digits) continue;
    if (const auto level = loadedLevelOf(*digits))
      levelTexts.emplace(*level, entry.path());
    else
      neverLoaded.push_back(entry.path());
  }

  const std::filesystem::path ballFile = levels / "ball_starting.txt";
  const FileRead ballRead = assets.read("ball_starting");
  const std::optional<std::string> ballStarting = ballRead ? std::optional<std::string>(ballRead.bytes) : std::nullopt;
  std::vector<std::optional<std::int32_t>> ballCounts;
  if (!ballStarting) {
    const std::string why = ballRead.failure == FileRead::Failure::missing ? "missing" : ballRead.error;
    report.file(ballFile, {{1, 1, Severity::error, why + ": no level can be played without the ball counts"}});
  } else {
    ballCounts = parseBallCounts(*ballStarting);
    auto found = checkBallStarting(*ballStarting);
    // A line that is not a number is reported already; only the readable ones need a level text.
    for (std::size_t line = 1; line <= ballCounts.size(); ++line)
      if (ballCounts[line - 1] && !levelTexts.contains(static_cast<int>(line)))
        found.push_back(
            {static_cast<int>(line), 1, Severity::error,
             "level " + std::to_string(line) + " has no level text mapdata" + std::to_string(line) + ".txt"});
    report.file(ballFile, std::move(found));
  }

  FirstMeetings meetings;
  std::map<std::vector<std::int32_t>, int> layouts;  // no two levels alike: each layout and its first level
  for (const auto& [level, path] : levelTexts) {
    const std::string name = std::string(kLevelPrefix) + std::to_string(level);
    std::vector<LevelDiagnostic> found;
    if (ballStarting && static_cast<std::size_t>(level) > ballCounts.size())
      found.push_back({1, 1, Severity::error,
                       "level " + std::to_string(level) + " has no ball count: ball_starting.txt has " +
                           std::to_string(ballCounts.size()) + " lines"});
    if (const FileRead text = assets.read(name)) {
      const auto checked = checkLevelText(text.bytes);
      found.insert(found.end(), checked.begin(), checked.end());
      const bool readable = std::none_of(checked.begin(), checked.end(),
                                         [](const LevelDiagnostic& d) { return d.severity == Severity::error; });
      const auto codes = parseCellCodes(text.bytes);
      meetings.level(codes, found);
      if (const auto [first, isNew] = readable ? layouts.emplace(codes, level) : std::pair{layouts.end(), true}; !isNew)
        found.push_back({1, 1, Severity::warning, "the same layout as level " + std::to_string(first->second)});
    } else {
      found.push_back({1, 1, Severity::error, text.error});
    }
    report.file(path, std::move(found));
  }
  std::sort(neverLoaded.begin(), neverLoaded.end());
  for (const auto& path : neverLoaded)
    report.file(path, {{1, 1, Severity::warning,
                        "never loaded: level texts are named mapdata<N>, N counted from 1 without leading zeros"}});

  out << "checked " << levelTexts.size() << " levels: " << report.errors() << " errors, " << report.warnings()
      << " warnings\n";
  return report.errors() > 0 ? 1 : 0;
}

}  // namespace qv
