// The bot plays a long level headless and is killed with SIGKILL at 20 moments (after a seeded number of
// saves and a seeded spin, so the kill lands anywhere in a frame), then the game is started again each time.
// After every kill the store passes SQLite's integrity check and holds the last or the one-before-last save
// the killed run logged (or, before its first, the save it resumed), never a mix of two; the restart shows
// that saved game, or a fresh level when the saved game was no longer resumable.

#include "support/ChildProcess.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qv::test {
namespace {

constexpr int kKills = 20;
constexpr std::uint32_t kSeed = 20260311;

// What a save wrote, as its log line tells it and as the store holds it.
struct SaveRecord {
  int level = 0;
  int score = 0;
  int balls = 0;
  std::uint32_t board = 0;
  bool operator==(const SaveRecord&) const = default;
};

std::string describe(const SaveRecord& s) {
  char text[96];
  std::snprintf(text, sizeof text, "level %d, score %d, balls %d, board %08x", s.level, s.score, s.balls,
                static_cast<unsigned>(s.board));
  return text;
}

// The board check the game logs: FNV-1a over the code line, a dot and the value line.
std::uint32_t boardCheck(const std::string& codes, const std::string& values) {
  std::uint32_t hash = 2166136261u;
  for (const std::string& part : {codes, std::string("."), values}) {
    for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

std::optional<SaveRecord> parseSaveLine(const std::string& line) {
  SaveRecord s;
  unsigned board = 0;
  if (std::sscanf(line.c_str(), "game saved: level %d, score %d, balls %d, board %8x", &s.level, &s.score, &s.balls,
                  &board) != 4) {
    return std::nullopt;
  }
  s.board = board;
  return s;
}

// The store read straight through SQLite, as the killed process left it.
class Store {
 public:
  explicit Store(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~Store() { sqlite3_close(db_); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::string text(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      if (const unsigned char* cell = sqlite3_column_text(statement, 0)) value = reinterpret_cast<const char*>(cell);
    }
    sqlite3_finalize(statement);
    return value;
  }
  std::string key(const std::string& name) const {
    return text(("SELECT value FROM prefs WHERE key = '" + name + "'").c_str());
  }
  int number(const std::string& name) const {
    const std::string value = key(name);
    return value.empty() ? 0 : std::stoi(value);
  }
  SaveRecord saved() const { return {number("e"), number("d"), number("f"), boardCheck(key("h"), key("i"))}; }

 private:
  sqlite3* db_ = nullptr;
};

SaveRecord savedIn(const nlohmann::json& prefs) {
  const auto number = [&prefs](const char* key) { return prefs.contains(key) ? prefs[key].get<int>() : 0; };
  const auto text = [&prefs](const char* key) { return prefs.contains(key) ? prefs[key].get<std::string>() : ""; };
  return {number("e"), number("d"), number("f"), boardCheck(text("h"), text("i"))};
}

// A level far longer than the test plays: a weak block in every row, so every saved window holds one (the
// bot shoots only at blocks), with lasers and extra balls between.
std::string longLevel(std::mt19937& random) {
  constexpr int kRows = 400;
  std::map<int, std::pair<int, int>> cells;
  for (int row = 0; row < kRows; ++row) {
    const int column = std::uniform_int_distribution<int>(0, 8)(random);
    cells[9 * row + column] = {1, std::uniform_int_distribution<int>(1, 2)(random)};
    if (row % 3 == 1) cells[9 * row + (column + 4) % 9] = {row % 2 ? 21 : 18, 0};
  }
  return levelText(cells, 9 * kRows);
}

TEST(KillTest, AKilledRunLeavesTheLastOrTheOneBeforeLastSaveWholeAndTheRestartShowsIt) {
  std::mt19937 random(kSeed);
  TempDir assets, data;
  assets.write("levels/ball_starting.txt", "12\n");
  assets.write("levels/mapdata1.txt", longLevel(random));
  const std::vector<std::string> common = {"--headless", "--verbose",          "--assets", assets.path().string(),
                                           "--data-dir", data.path().string(), "--seed",   "7"};
  const auto file = data.path() / "prefs.sqlite3";

  std::optional<SaveRecord> standing;  // what the store held when the killed run started
  int savesLogged = 0;
  int beforeLastHeld = 0;  // kills that fell between a save's log line and its commit
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    const int waitForSaves = std::uniform_int_distribution<int>(0, 5)(random);
    const int spin = std::uniform_int_distribution<int>(0, 400000)(random);

    std::vector<SaveRecord> logged;
    {
      std::vector<std::string> args = common;
      args.insert(args.end(), {"--autoplay", "--seconds", "100000"});
      ChildProcess game(QUINTAVEL_BINARY, args);
      while (static_cast<int>(logged.size()) < waitForSaves) {
        // A run whose level has ended (a panel is up) saves no more; it is killed where it stands.
        const auto line = game.readLine(ChildProcess::Stream::err, 10);
        if (!line) break;
        if (const auto save = parseSaveLine(*line)) logged.push_back(*save);
      }
      volatile int spun = 0;  // a busy wait the optimiser keeps, so the kill lands anywhere in a frame
      for (int i = 0; i < spin; ++i) spun = i;
      (void)spun;
      game.signal(SIGKILL);
      ASSERT_EQ(game.wait(), -SIGKILL) << "the run ended by itself";
      // Saves logged before the kill but not read yet count too.
      std::string rest = game.rest(ChildProcess::Stream::err);
      for (std::size_t at = 0, end; (end = rest.find('\n', at)) != std::string::npos; at = end + 1) {
        if (const auto save = parseSaveLine(rest.substr(at, end - at))) logged.push_back(*save);
      }
    }
    savesLogged += static_cast<int>(logged.size());

    std::vector<SaveRecord> candidates;
    if (standing) candidates.push_back(*standing);
    candidates.insert(candidates.end(), logged.begin(), logged.end());
    int playing = 0;
    SaveRecord held;
    {
      Store store(file);
      ASSERT_EQ(store.text("PRAGMA integrity_check"), "ok");
      playing = store.number("j");
      held = store.saved();
      if (!candidates.empty()) {
        const bool last = held == candidates.back();
        const bool beforeLast = candidates.size() > 1 && held == candidates[candidates.size() - 2];
        beforeLastHeld += !last && beforeLast;
        EXPECT_TRUE(last || beforeLast) << "the store holds " << describe(held) << "; the last save was "
                                        << describe(candidates.back());
      }
    }

    std::vector<std::string> args = common;
    args.insert(args.end(), {"--frames", "3", "--dump-state"});
    ChildProcess restart(QUINTAVEL_BINARY, args);
    const auto line = restart.readLine(ChildProcess::Stream::out);
    ASSERT_EQ(restart.wait(), 0) << restart.rest(ChildProcess::Stream::err);
    ASSERT_TRUE(line);
    const nlohmann::json state = nlohmann::json::parse(*line);
    const SaveRecord shown = savedIn(state["prefs"]);
    if (playing == 1 && !candidates.empty()) {
      EXPECT_EQ(shown, held) << "the restart resumed " << describe(shown) << ", the store held " << describe(held);
      EXPECT_EQ(shown.level, state["levelPlaying"].get<int>());
      EXPECT_EQ(shown.score, state["score"].get<int>()) << "the resumed score";
      EXPECT_EQ(shown.balls, state["totalBall"].get<int>());
    } else {
      EXPECT_EQ(state["score"].get<int>(), 0) << "a fresh level";
      EXPECT_EQ(state["slAdvance"].get<int>(), 0);
    }
    standing = shown;
  }
  EXPECT_GT(savesLogged, kKills) << "the kills fell among saves";
  ::testing::Test::RecordProperty("savesLogged", savesLogged);
  ::testing::Test::RecordProperty("killsBetweenLogAndCommit", beforeLastHeld);
}

}  // namespace
}  // namespace qv::test
