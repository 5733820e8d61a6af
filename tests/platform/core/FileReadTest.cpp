#include "platform/core/FileRead.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qv {
namespace {

using Failure = FileRead::Failure;

TEST(FileReadTest, ReadsAFileUpToItsCapAndRefusesEveryOtherThingWithAReason) {
  test::TempDir dir;
  const std::string cap(100, 'x');
  dir.write("at-cap.txt", cap);
  dir.write("over-cap.txt", cap + "x");
  dir.write("empty.txt", "");
  std::filesystem::create_directories(dir.path() / "folder.txt");
  struct Case {
    std::filesystem::path file;
    Failure failure;
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {dir.path() / "at-cap.txt", Failure::none, cap, ""},
      {dir.path() / "empty.txt", Failure::none, "", ""},
      {dir.path() / "over-cap.txt", Failure::tooLarge, "", "is larger than 100 bytes"},
      {"/dev/zero", Failure::tooLarge, "", "is larger than 100 bytes"},
      {dir.path() / "absent.txt", Failure::missing, "", "cannot be read: No such file or directory"},
      {dir.path() / "at-cap.txt" / "below", Failure::missing, "", "cannot be read: Not a directory"},
      {dir.path() / "folder.txt", Failure::notAFile, "", "cannot be read: it is a folder"},
      {dir.writeUnreadable("failing.txt"), Failure::unreadable, "", "cannot be read: Input/output error"},
  };
  for (const Case& c : cases) {
    const FileRead read = readFileBounded(c.file, 100);
    EXPECT_EQ(read.failure, c.failure) << c.file;
    EXPECT_EQ(read.bytes, c.bytes) << c.file;
    EXPECT_EQ(read.error, c.error) << c.file;
    EXPECT_EQ(static_cast<bool>(read), c.failure == Failure::none) << c.file;
  }
}

}  // namespace
}  // namespace qv
