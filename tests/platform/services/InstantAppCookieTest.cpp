#include "platform/services/InstantAppCookie.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;

enum class Shape { Absent, Empty, Text, BinaryLeadingNul, Huge, Unreadable };

struct CookieCase {
  const char* name;
  Shape shape;
  bool present;
  bool logged;
};

void makeCookie(const fs::path& file, Shape shape) {
  switch (shape) {
    case Shape::Absent: return;
    case Shape::Empty: std::ofstream(file, std::ios::binary).flush(); return;
    case Shape::Text: std::ofstream(file, std::ios::binary) << "transfer"; return;
    case Shape::BinaryLeadingNul: std::ofstream(file, std::ios::binary).write("\0\x01\xff", 3); return;
    case Shape::Huge: {
      std::ofstream(file, std::ios::binary).flush();
      fs::resize_file(file, 64u << 20);  // sparse: 64 MiB of zeros, cheap to make
      return;
    }
    case Shape::Unreadable:
      if (geteuid() == 0) {
        fs::create_directory(file);  // root reads any file, but no one reads a folder as one
      } else {
        std::ofstream(file, std::ios::binary) << "x";
        fs::permissions(file, fs::perms::none);
      }
      return;
  }
}

class InstantAppCookieCases : public ::testing::TestWithParam<CookieCase> {};

TEST_P(InstantAppCookieCases, AnyContentCountsAndNothingIsLoggedButTrouble) {
  const CookieCase& c = GetParam();
  test::TempDir dir;
  const fs::path file = dir.path() / InstantAppCookie::kDefaultFileName;
  makeCookie(file, c.shape);
  // Capturing starts after the file is made, so the lines seen come from the cookie alone.
  test::LogCapture logs;

  const InstantAppCookie cookie(file);

  EXPECT_EQ(cookie.isPresent(), c.present);
  EXPECT_LE(cookie.bytesRead(), InstantAppCookie::kMaxBytes);
  EXPECT_EQ(!logs.lines().empty(), c.logged);
  // The content of the cookie must not reach the log; "transfer" is what the Text shape wrote.
  for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("transfer"), std::string::npos) << line;
  // Gives the file its access rights back. As root the unreadable shape is a folder, which was
  // never locked and is passed over here.
  if (c.shape == Shape::Unreadable && fs::is_regular_file(file)) fs::permissions(file, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Table, InstantAppCookieCases,
                         ::testing::Values(CookieCase{"absent", Shape::Absent, false, false},
                                           CookieCase{"empty", Shape::Empty, false, false},
                                           CookieCase{"text", Shape::Text, true, false},
                                           CookieCase{"binary", Shape::BinaryLeadingNul, true, false},
                                           CookieCase{"huge", Shape::Huge, true, false},
                                           CookieCase{"unreadable", Shape::Unreadable, false, true}),
                         [](const ::testing::TestParamInfo<CookieCase>& each) { return std::string(each.param.name); });

// The table accepts any count up to kMaxBytes; this asks for exactly that many out of 64 MiB, so
// reading neither runs on nor stops early.
TEST(InstantAppCookie, AHugeFileIsReadOnlyToTheLimit) {
  test::TempDir dir;
  const fs::path file = dir.path() / "cookie";
  makeCookie(file, Shape::Huge);

  EXPECT_EQ(InstantAppCookie(file).bytesRead(), InstantAppCookie::kMaxBytes);
}

}  // namespace
}  // namespace qv
