// libFuzzer target: any bytes as a saved game's board lines and numbers ("h", "i", "f", "d", one a line).
// What the reader resumes is sound (lines of one length with a block, block values a hit cannot wrap round,
// numbers in range); what it resumes, written back the game's way, reads back the same.

#include "FuzzSupport.h"
#include "game/DataString.h"
#include "level/LevelText.h"
#include "level/SavedGame.h"
#include "level/SavedLine.h"
#include "platform/prefs/Preferences.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace {

constexpr float kLaunchLineY = -4.0f;

SavedGameRules rules() {
  SavedGameRules r;
  r.whyUnplayable = [](int level) { return level == 1 ? std::nullopt : std::optional<std::string>("gone"); };
  r.startingBalls = [](int) { return 10; };
  r.launchLineY = kLaunchLineY;
  r.wallX = 4.0f;
  return r;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; lines.size() < 3 && (end = text.find('\n')) != std::string_view::npos;) {
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  lines.push_back(text);
  lines.resize(4);
  return lines;
}

int numberOf(std::string_view text) {
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qv::Preferences prefs(qv::fuzz::scratch() / "prefs.sqlite3");  // never committed: the cache alone
  const auto lines = linesOf(qv::fuzz::textOf(data, size));
  prefs.setInt(DataString::levelUnlock, 1);
  prefs.setInt(DataString::levelPlaying, 1);
  prefs.setInt(DataString::levelSave, 1);
  prefs.setString(DataString::key, lines[0]);
  prefs.setString(DataString::value, lines[1]);
  prefs.setInt(DataString::totalBallPlaying, numberOf(lines[2]));
  prefs.setInt(DataString::scorePlaying, numberOf(lines[3]));
  prefs.setFloat(DataString::posXFirstBall, 0);
  prefs.setFloat(DataString::posYFirstBall, kLaunchLineY);

  const SavedGame saved = SavedGame::read(prefs, rules());
  if (saved.verdict != SavedGame::Verdict::resume) return 0;
  std::string problem;
  const auto keys = parseSavedLine(prefs.getString(DataString::key), problem);
  const auto values = parseSavedLine(prefs.getString(DataString::value), problem);
  qv::fuzz::check(keys && values && keys->size() == values->size(), "a resumed board has a value for each cell");
  qv::fuzz::check(saved.totalBall >= 1 && saved.totalBall <= SavedGame::kMaxBalls, "resumed balls in range");
  qv::fuzz::check(saved.score >= 0 && saved.score <= SavedGame::kMaxScore, "a resumed score in range");
  bool block = false;
  for (std::size_t i = 0; i < keys->size(); ++i) {
    if (!qv::isBlockCode((*keys)[i])) continue;
    block = true;
    qv::fuzz::check(qv::isPlayableBlockValue((*values)[i]), "a resumed block cannot wrap round at a hit");
  }
  qv::fuzz::check(block, "a resumed board holds a block");

  // Written back as the game saves it, the board reads back the same.
  prefs.setString(DataString::key, savedLine(*keys, keys->size(), 0));
  prefs.setString(DataString::value, savedLine(*values, keys->size(), 0));
  const SavedGame again = SavedGame::read(prefs, rules());
  qv::fuzz::check(again.verdict == SavedGame::Verdict::resume, "a resumed game written back resumes");
  qv::fuzz::check(parseSavedLine(prefs.getString(DataString::key), problem) == keys, "codes read back the same");
  qv::fuzz::check(parseSavedLine(prefs.getString(DataString::value), problem) == values, "values read back the same");
  qv::fuzz::check(again.totalBall == saved.totalBall && again.score == saved.score, "numbers read back the same");
  return 0;
}
