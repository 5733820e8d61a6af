// The promotion panel in whole runs of the game against a loopback promotion server.

#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "services/MoreAppController.h"
#include "support/LoopbackServer.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Gives a PNG's bytes by writing the image to a temporary folder and reading it back. The returned
// string is filled before the folder is removed.
std::string picture(std::uint8_t shade) {
  const test::TempDir dir;
  PngFile::write(Image(32, 32, {shade, 90, 200, 255}), dir.path() / "p.png");
  std::ifstream in(dir.path() / "p.png", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A test calls serve before run, because run passes on the settings file that serve writes. The
// counter and the flag are atomic, as the server's handlers use them while the test waits for the
// game.
class PromotionRunTest : public testing::Test {
 protected:
  // Serves `feed` (with "BASE" replaced by the server's address) and four pictures.
  void serve(const std::string& feed) {
    server.routes().Post(MoreAppController::kFeedPath, [this, feed](const httplib::Request&, httplib::Response& res) {
      res.set_header("Connection", "close");
      // In silent mode the answer is held back until the test releases it or the 10 s are over, so
      // the game faces a server that takes the request and says nothing.
      if (silent) server.waitForRelease(10s);
      std::string body = feed;
      // The address is filled in at each request, when the server is running and its port is
      // known.
      for (std::size_t at; (at = body.find("BASE")) != std::string::npos;) body.replace(at, 4, server.url(""));
      res.set_content(body, "application/json");
    });
    server.routes().Get(R"(/pic/(\d))", [this](const httplib::Request& req, httplib::Response& res) {
      ++pictureGets;
      res.set_header("Connection", "close");
      // Pictures 0 to 3 get the shades 0, 60, 120 and 180. A digit above 4 would no longer fit: 5
      // gives 300, which wraps to 44.
      res.set_content(picture(static_cast<std::uint8_t>(60 * std::stoi(req.matches[1]))), "image/png");
    });
    server.start();
    // Written after the start, since the settings need the server's address.
    settings = data.write("settings.json", R"({"promotionServerUrl":")" + server.url("") + R"("})").string();
  }
  // A headless run; its state line at the end.
  json run(const std::vector<std::string>& length) {
    // Runs within one test share this data folder, so a later run finds what an earlier one
    // cached.
    std::vector<std::string> args = {"--headless", "--dump-state", "--data-dir", (data.path() / "d").string(),
                                     "--settings", settings};
    args.insert(args.end(), length.begin(), length.end());
    const test::ProcessResult result = test::runProcess(QUINTAVEL_BINARY, args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The state is the last line that begins with a brace; log lines may come before it. Text that
    // is not JSON gives a discarded value here instead of an exception.
    const std::size_t line = result.out.rfind("\n{");
    return json::parse(line == std::string::npos ? result.out : result.out.substr(line + 1), nullptr, false);
  }

  test::TempDir data;
  test::LoopbackServer server;
  std::string settings;
  std::atomic<int> pictureGets{0};
  std::atomic<bool> silent{false};
};

const json kFourFilled = {
    {"isLoaded", true},
    {"isShowing", true},
    {"tiles", json::array({{{"isLoaded", true}}, {{"isLoaded", true}}, {{"isLoaded", true}}, {{"isLoaded", true}}})}};

TEST_F(PromotionRunTest, ThePanelOpensWithFourTilesAndALaterRunTakesThePicturesFromTheCache) {
  serve(R"({"smart_more_app":{"big_ad":{"url":"https://e/0","image":"BASE/pic/0"},
            "small_ad":[{"url":"https://e/1","image":"BASE/pic/1"},{"url":"https://e/2","image":"BASE/pic/2"}]},
            "more_app":[{"appUrl":"https://e/3","thumbnailUrl":"BASE/pic/3"}]})");
  const json first = run({"--seconds", "3"});
  EXPECT_EQ(first["moreApp"], kFourFilled);
  EXPECT_EQ(first["panels"], json::array({"SmartMoreApp"}));
  EXPECT_EQ(first["status"], 1);
  EXPECT_EQ(pictureGets, 4);

  const json second = run({"--seconds", "3"});
  EXPECT_EQ(second["moreApp"], kFourFilled);
  // The counter is not reset between the runs, so a total still at 4 means the second run fetched
  // no picture.
  EXPECT_EQ(pictureGets, 4);
}

TEST_F(PromotionRunTest, AServerAnsweringGarbageOrNothingLeavesTheRunAsItWas) {
  serve("<html>It works!</html>");
  const json garbage = run({"--seconds", "2.5"});
  EXPECT_EQ(garbage["frame"], 150);  // past the first start's call at 2 s
  EXPECT_EQ(garbage["moreApp"]["isShowing"], false);
  EXPECT_EQ(garbage["panels"], json::array());
  EXPECT_EQ(garbage["status"], 0);

  silent = true;
  const json nothing = run({"--frames", "20"});
  EXPECT_EQ(nothing["frame"], 20);
  EXPECT_EQ(nothing["moreApp"]["isLoaded"], false);
  // Frees a handler that may still be waiting, so the server need not sit out the 10 s.
  server.release();
}

}  // namespace
}  // namespace qv
