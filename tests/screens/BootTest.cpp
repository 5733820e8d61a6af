// The first start: the boot scene looks for the instant app's cookie when the network is up, carries a
// player who brings one on to level 6 without undoing progress, and always goes straight on into play.

#include "platform/prefs/Preferences.h"
#include "platform/services/InstantAppCookie.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Shapes of the cookie file a start may meet. cookieName indexes its table by the enumerator's
// value, so the two lists must keep the same order.
enum class Cookie { absent, empty, text, binary, huge, unreadable };
// What the preferences hold before the start: nothing, the "cookied" flag alone, or a resumable
// game of level 20 or 3. The order must match storeName's table.
enum class Store { fresh, cookied, saved20, saved3 };

const char* cookieName(Cookie c) {
  constexpr const char* names[] = {"absent", "empty", "text", "binary", "huge", "unreadable"};
  return names[static_cast<int>(c)];
}
const char* storeName(Store s) {
  constexpr const char* names[] = {"fresh", "cookied", "saved20", "saved3"};
  return names[static_cast<int>(s)];
}

// Puts the cookie at `file` in the given shape. For `absent` it returns without touching the disk.
void makeCookie(const fs::path& file, Cookie shape) {
  switch (shape) {
    case Cookie::absent: return;
    // Opening the stream already creates the file, so nothing needs writing to get zero bytes.
    case Cookie::empty: std::ofstream(file, std::ios::binary).flush(); return;
    case Cookie::text: std::ofstream(file, std::ios::binary) << "cookie-secret"; return;
    // The length is passed because the data starts with a zero byte, at which `<<` would stop and
    // write nothing.
    case Cookie::binary: std::ofstream(file, std::ios::binary).write("\0\x01\xff", 3); return;
    case Cookie::huge:
      std::ofstream(file, std::ios::binary).flush();
      fs::resize_file(file, 64u << 20);  // sparse: 64 MiB for nothing
      return;
    case Cookie::unreadable:
      if (geteuid() == 0) {
        fs::create_directory(file);  // root reads any file, but nobody reads a folder as one
      } else {
        std::ofstream(file, std::ios::binary) << "x";
        // With no permission bits left, opening fails for an ordinary user. The test gives the
        // bits back at its end.
        fs::permissions(file, fs::perms::none);
      }
      return;
  }
}

// A saved game of `level` that can be resumed, with the progress that goes with it.
void saveGame(Preferences& prefs, int level) {
  prefs.setInt("b", level);
  prefs.setInt("j", 1);
  prefs.setInt("e", level);
  prefs.setInt("o", level);
  prefs.setInt("f", 10);
  prefs.setString("h", "2");
  prefs.setString("i", "7");
}

using BootCase = std::tuple<bool, Cookie, Store>;

// Holds no harness of its own: the network setting is a constructor argument that depends on the
// case, so each test body builds one.
class BootTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(BootTest, TheTransferRunsOnceWithANetworkAndKeepsProgress) {
  const auto [network, cookie, store] = GetParam();
  GameHarness h(1, network ? R"({"networkReachable": true})" : R"({"networkReachable": false})");
  std::string counts;
  for (int level = 1; level <= 20; ++level) {
    counts += "10\n";
    h.writeLevel(level, levelText({{40, {1, 5}}}, 81));
  }
  h.writeBallCounts(counts);
  makeCookie(h.dataDir().path() / InstantAppCookie::kDefaultFileName, cookie);
  Preferences& prefs = h.engine().prefs();
  if (store == Store::cookied) prefs.setInt("cookied", 1);
  if (store == Store::saved20) saveGame(prefs, 20);
  if (store == Store::saved3) saveGame(prefs, 3);
  const auto key = [&](const char* k) { return prefs.hasKey(k) ? prefs.getInt(k) : -1; };
  const std::map<std::string, int> before{
      {"b", key("b")}, {"e", key("e")}, {"o", key("o")}, {"cookied", key("cookied")}};

  LogCapture logs;
  installGame(h.engine(), GameLaunch{});
  h.engine().loadScene(0);
  h.step();  // the boot scene is built and the transfer has run
  const std::map<std::string, int> afterBoot{
      {"b", key("b")}, {"e", key("e")}, {"o", key("o")}, {"cookied", key("cookied")}};
  ASSERT_TRUE(h.stepUntil([] { return GameControll::instane != nullptr; }, 5)) << "boot goes straight on";
  h.step();

  // What the boot should have done, said plainly: only with a network, once, and only for a cookie found.
  const bool looks = network && store != Store::cookied;
  const bool found = cookie != Cookie::absent && cookie != Cookie::unreadable;
  const bool carries = looks && found && cookie != Cookie::empty;
  std::map<std::string, int> expected = before;
  if (looks && found) expected["cookied"] = 1;
  if (carries) {
    if (expected["b"] < 6) expected["b"] = 6;
    if (store != Store::saved20 && store != Store::saved3) expected["e"] = expected["o"] = 6;
  }
  EXPECT_EQ(afterBoot, expected);

  const int levelPlayed = store == Store::saved20 ? 20 : store == Store::saved3 ? 3 : carries ? 6 : 1;
  EXPECT_EQ(h.engine().activeScene(), 1);
  EXPECT_EQ(GameControll::levelPlaying, levelPlayed);
  EXPECT_EQ(logs.contains("instant-app cookie: cannot read"), looks && cookie == Cookie::unreadable);
  EXPECT_FALSE(logs.contains("cookie-secret")) << "the cookie is never logged";
  if (cookie == Cookie::unreadable && fs::is_regular_file(h.dataDir().path() / InstantAppCookie::kDefaultFileName)) {
    fs::permissions(h.dataDir().path() / InstantAppCookie::kDefaultFileName, fs::perms::owner_all);
  }
}

// Two network states, six cookies and four stores make 48 cases.
INSTANTIATE_TEST_SUITE_P(Table, BootTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(Cookie::absent, Cookie::empty, Cookie::text,
                                                              Cookie::binary, Cookie::huge, Cookie::unreadable),
                                            ::testing::Values(Store::fresh, Store::cookied, Store::saved20,
                                                              Store::saved3)),
                         [](const auto& param) {
                           // Builds names such as up_text_saved3. GoogleTest accepts just letters,
                           // digits and underscores here, and the names must be unique.
                           return std::string(std::get<0>(param.param) ? "up_" : "down_") +
                                  cookieName(std::get<1>(param.param)) + "_" + storeName(std::get<2>(param.param));
                         });

}  // namespace
}  // namespace qv::test
