#include "platform/net/UrlOpener.h"

#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details";

struct LinkCase {
  const char* link;
  const char* opened;  // "" when refused
};

class UrlOpenerLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(UrlOpenerLinks, OpensOnlyWebAndMarketLinks) {
  const LinkCase& c = GetParam();
  std::vector<std::string> opened;
  // The callback reports success, so a false result from `open` has to come from the opener's own
  // refusal.
  const UrlOpener opener(kStore, false, [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  test::LogCapture logs;

  const bool result = opener.open(c.link);

  const std::string expected = c.opened;
  EXPECT_EQ(result, !expected.empty());
  if (expected.empty()) {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(logs.lines().size(), 1u);
  } else {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], expected);
    EXPECT_TRUE(logs.lines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UrlOpenerLinks,
                         ::testing::Values(LinkCase{"https://example.org/game?a=1", "https://example.org/game?a=1"},
                                           LinkCase{"http://example.org", "http://example.org"},
                                           LinkCase{"HTTPS://EXAMPLE.ORG/x", "HTTPS://EXAMPLE.ORG/x"},
                                           LinkCase{"market://details?id=com.example.game",
                                                    "https://play.google.com/store/apps/details?id=com.example.game"},
                                           LinkCase{"market://details", ""}, LinkCase{"javascript:alert(1)", ""},
                                           LinkCase{"file:///etc/passwd", ""}, LinkCase{"", ""},
                                           LinkCase{"http://", ""}, LinkCase{"https://exa mple.org", ""},
                                           LinkCase{"ftp://example.org/f", ""}, LinkCase{"intent://x#Intent;end", ""},
                                           LinkCase{"//example.org", ""}, LinkCase{"example.org", ""}),
                         [](const ::testing::TestParamInfo<LinkCase>& row) {
                           return test::caseName(row.index, row.param.link);
                         });

TEST(UrlOpener, HeadlessLogsTheLinkWithoutOpeningIt) {
  int calls = 0;
  // The expression counts the call and yields true, so a count of 0 below proves that headless
  // mode bypassed the callback.
  const UrlOpener opener(kStore, true, [&](const std::string&) { return ++calls > 0; });
  test::LogCapture logs;

  EXPECT_TRUE(opener.open("market://details?id=a.b"));

  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(logs.contains("https://play.google.com/store/apps/details?id=a.b"));
}

TEST(UrlOpener, ASystemFailureIsLoggedAndReported) {
  const UrlOpener opener(kStore, false, [](const std::string&) { return false; });
  test::LogCapture logs;

  EXPECT_FALSE(opener.open("https://example.org"));
  EXPECT_EQ(logs.lines().size(), 1u);
}

}  // namespace
}  // namespace qv
