// A start, won levels and a quit of the game, in process, with the store's files behind the fault VFS:
// one run for every read, write and sync of the cycle failing in turn, and images of the data dir as a
// kill or a power cut at every change to its files would leave it. After each, a clean start shows at
// least the progress that was on disk before.

#include "level/Progress.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "play/AutoPlayer.h"
#include "play/GameControll.h"
#include "support/FaultVfs.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 4;

// Progress as the store holds it: the unlocked level and the stars of the fixture's levels.
struct Shown {
  int unlocked = 0;
  int stars[kLevels] = {};
  bool covers(const Shown& earlier) const {
    for (int level = 0; level < kLevels; ++level)
      if (stars[level] < earlier.stars[level]) return false;
    return unlocked >= earlier.unlocked;
  }
};

Shown shownBy(const Preferences& prefs) {
  Shown shown;
  shown.unlocked = Progress::unlockedLevel(prefs);
  for (int level = 1; level <= kLevels; ++level) shown.stars[level - 1] = Progress::bestStars(prefs, level);
  return shown;
}

std::string describe(const Shown& shown) {
  std::string text = "b " + std::to_string(shown.unlocked) + ", stars";
  for (const int stars : shown.stars) text += " " + std::to_string(stars);
  return text;
}

Shown shownIn(const fs::path& dataDir) {
  const Preferences prefs(dataDir / "prefs.sqlite3", PrefsOptions{false, Progress::isProgressKey});
  return shownBy(prefs);
}

// Levels 1 and 2 won before. Levels 1 to 3 fall to one ball; level 4 takes the bot several turns.
class ProgressUnderFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeBallCounts("3\n3\n3\n8");
    for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{40, {1, 1}}}, 81));
    h.writeLevel(4, levelText({{40, {1, 24}}, {36, {1, 12}}, {44, {1, 12}}}, 81));
    Preferences& prefs = h.engine().prefs();
    prefs.setInt("b", 3);
    prefs.setInt("1", 3);
    prefs.setInt("2", 1);
    ASSERT_TRUE(prefs.commit());
    h.quit();
    before = shownIn(h.dataDir().path());
    fs::copy(h.dataDir().path(), clean.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  // The data dir as the setup left it.
  void resetDataDir() {
    fs::remove_all(h.dataDir().path());
    fs::copy(clean.path(), h.dataDir().path());
  }

  // A start, the bot playing `levels` one after another until each is won, and a quit.
  void cycle(std::initializer_list<int> levels) {
    h.restart();
    h.engine().addSystem(std::make_unique<AutoPlayer>(h.engine()));
    for (const int level : levels) {
      const Preferences& prefs = h.engine().prefs();
      const int starsBefore = Progress::bestStars(prefs, level);
      h.startGame(level);
      h.stepUntil(
          [&] {
            if (onFrame) onFrame(prefs);
            return Progress::bestStars(prefs, level) > starsBefore || Progress::unlockedLevel(prefs) > level;
          },
          kFramesToWin);
    }
    h.quit();
  }

  static constexpr int kFramesToWin = 60 * 60;
  std::function<void(const Preferences&)> onFrame;  // after each frame's commit
  GameHarness h;
  TempDir clean;
  Shown before;
};

TEST_F(ProgressUnderFaults, EveryFailedReadWriteOrSyncOfACycleKeepsTheProgressOnDisk) {
  FaultVfs vfs;
  const unsigned kinds = FaultVfs::read | FaultVfs::write | FaultVfs::sync;
  const fs::path dataDir = h.dataDir().path();
  vfs.watch(dataDir);
  cycle({2, 3});
  const long operations = vfs.count(kinds);
  ASSERT_GT(operations, 20);
  const Shown won = shownIn(dataDir);
  ASSERT_TRUE(won.covers(before));
  ASSERT_EQ(won.unlocked, 4) << "the fault-free cycle wins its levels";

  int lost = 0;
  for (long n = 1; n <= operations; ++n) {
    resetDataDir();
    vfs.watch(dataDir);
    vfs.failNth(kinds, n);
    setLogSink([](std::string_view) {});
    cycle({2, 3});
    setLogSink({});
    vfs.clearFaults();
    const Shown after = shownIn(dataDir);
    if (!after.covers(before)) {
      ++lost;
      ADD_FAILURE() << "operation " << n << " failed: " << describe(after) << " after " << describe(before);
    }
  }
  std::printf("fault injection: %ld operations failed in turn, %d lost progress\n", operations, lost);
}

// What the player had seen stored when the first `changes` changes had reached the files.
struct Milestone {
  std::size_t changes;
  Shown shown;
};

// The longest run of changes that a power cut after the first `applied` keeps whole: every write in it
// was followed by a sync of its file.
std::size_t durablePrefix(const std::vector<FaultVfs::Change>& changes, std::size_t applied) {
  std::set<std::string> syncedLater;
  std::size_t prefix = applied;
  for (std::size_t i = applied; i-- > 0;) {
    const FaultVfs::Change& change = changes[i];
    if (change.type == FaultVfs::Change::Type::sync) syncedLater.insert(change.file);
    if (change.type == FaultVfs::Change::Type::write && !syncedLater.count(change.file)) prefix = i;
  }
  return prefix;
}

TEST_F(ProgressUnderFaults, AKillOrAPowerCutAtEveryChangeOfACycleKeepsTheProgressShown) {
  FaultVfs vfs;
  vfs.watch(h.dataDir().path());
  vfs.startTrace();
  std::vector<Milestone> milestones{{0, before}};
  onFrame = [&](const Preferences& prefs) {
    if (!prefs.hasPendingWrites() && vfs.changes().size() > milestones.back().changes)
      milestones.push_back({vfs.changes().size(), shownBy(prefs)});
  };
  cycle({2, 3, 4});
  onFrame = nullptr;
  milestones.push_back({vfs.changes().size(), shownIn(h.dataDir().path())});
  ASSERT_EQ(milestones.back().shown.unlocked, 5) << "the traced cycle wins its levels";
  const auto seenBy = [&](std::size_t applied) {
    Shown seen = before;
    for (const Milestone& m : milestones)
      if (m.changes <= applied) seen = m.shown;
    return seen;
  };

  std::set<std::size_t> replayed;
  int images = 0, lost = 0, salvaged = 0;
  std::size_t mostCommitsUndone = 0;  // of any kind: a power cut takes back what was not synced
  const auto replay = [&](const FaultVfs::Image& image, const Shown& expected, const std::string& what) {
    std::string key;
    for (const auto& [name, bytes] : image) key.append(name).append(1, '\0').append(bytes).append(1, '\0');
    if (!replayed.insert(std::hash<std::string>{}(key)).second) return;
    ++images;
    TempDir replica;
    FaultVfs::materialize(image, replica.path());
    bool damaged = false;
    setLogSink([&](std::string_view line) { damaged = damaged || line.find("is damaged") != std::string::npos; });
    const Shown shown = shownIn(replica.path());
    setLogSink({});
    salvaged += damaged;
    if (!shown.covers(expected)) {
      ++lost;
      ADD_FAILURE() << what << ": " << describe(shown) << ", had " << describe(expected);
    }
  };
  const std::vector<FaultVfs::Change>& changes = vfs.changes();
  for (std::size_t applied = 0; applied <= changes.size(); ++applied) {
    const std::string at = " after change " + std::to_string(applied) + " of " + std::to_string(changes.size());
    // Progress is synced with its commit, so a power cut keeps what a kill keeps.
    replay(vfs.killImage(applied), seenBy(applied), "kill" + at);
    replay(vfs.powerCutImage(applied, false), seenBy(applied), "power cut" + at);
    replay(vfs.powerCutImage(applied, true), seenBy(applied), "power cut with a torn write" + at);
    const std::size_t durable = durablePrefix(changes, applied);
    mostCommitsUndone = std::max<std::size_t>(
        mostCommitsUndone, std::count_if(milestones.begin(), milestones.end(), [&](const Milestone& m) {
          return m.changes > durable && m.changes <= applied;
        }));
  }
  EXPECT_EQ(salvaged, 0) << "a kill or a power cut never damages the store";
  std::printf(
      "kill and power-cut images: %zu changes, %zu commits, %d distinct images replayed, %d lost "
      "progress, %d needed a salvage; a power cut undid at most %zu commits (none of progress)\n",
      changes.size(), milestones.size() - 1, images, lost, salvaged, mostCommitsUndone);
}

}  // namespace
}  // namespace qv::test
