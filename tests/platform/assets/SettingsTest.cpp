#include "platform/assets/Settings.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>

namespace qv {
namespace {

struct FileCase {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* logHas;
};

class SettingsFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SettingsFileTest, UnusableFileGivesDefaultsAndOneLogLine) {
  test::TempDir dir;
  // With no text the file is not written, so the path points at nothing.
  const auto file = GetParam().text ? dir.write("settings.json", GetParam().text) : dir.path() / "settings.json";
  test::LogCapture log;
  const Settings settings = Settings::load(file);
  EXPECT_EQ(settings.getString("fontPath", "default"), "default");
  EXPECT_EQ(settings.getInt("count", 4), 4);
  // The two reads above run under the same capture, so this also shows that defaults for absent
  // keys add no lines. It must be an ASSERT, since the checks below index the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(GetParam().logHas), std::string::npos) << log.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFileTest,
                         ::testing::Values(FileCase{"Missing", nullptr, "cannot be read"},
                                           FileCase{"Garbage", "{\"fontPath\": ", "not valid JSON"},
                                           FileCase{"Array", "[\"fontPath\"]", "not a JSON object"},
                                           FileCase{"Empty", "", "not valid JSON"}),
                         [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.name); });

TEST(SettingsTest, AFolderAReadErrorOrAnEndlessFileGivesDefaultsAndOneLogLine) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "folder.json");
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir.path() / "folder.json", "it is a folder"},
      {dir.writeUnreadable("failing.json"), "Input/output error"},
      {"/dev/zero", "is larger than"},
  };
  for (const auto& [file, logHas] : cases) {
    test::LogCapture log;
    const Settings settings = Settings::load(file);
    EXPECT_EQ(settings.getString("fontPath", "default"), "default") << file;
    ASSERT_EQ(log.lines().size(), 1u) << file;
    EXPECT_NE(log.lines()[0].find(logHas), std::string::npos) << log.lines()[0];
  }
}

// The order must match the kinds table in valueCaseName, which is indexed by this value.
enum class Getter { Bool, Int, Float, String };

struct ValueCase {
  const char* key;
  Getter getter;
  const char* expected;  // what the getter gives, written out
  bool logs;             // a present value of the wrong kind is named in the log
};

// tooBig and tooSmall lie outside a 32-bit int, which ends at 2147483647, and 1e300 is beyond the
// range of a float.
const char* kValues = R"({"flag": true, "count": 7, "ratio": 0.25, "name": "quin", "negative": -12,
  "word": "yes", "fraction": 7.5, "number": 3, "tooBig": 3000000000, "tooSmall": -3000000000,
  "huge": 1e300, "nothing": null})";

// Turns the result into text so that one table can hold expectations for four types. The fallbacks
// -1 and "fallback" differ from the values stored in kValues; for a bool, a false fallback is told
// from a stored value by the log flag.
std::string read(const Settings& settings, const ValueCase& c) {
  std::ostringstream out;
  switch (c.getter) {
    case Getter::Bool: out << std::boolalpha << settings.getBool(c.key, false); break;
    case Getter::Int: out << settings.getInt(c.key, -1); break;
    case Getter::Float: out << settings.getFloat(c.key, -1.0f); break;
    case Getter::String: out << settings.getString(c.key, "fallback"); break;
  }
  return out.str();
}

// Some keys appear under two getters, so the getter is part of the name: countAsInt and
// countAsBool. Test names must be unique.
std::string valueCaseName(const ::testing::TestParamInfo<ValueCase>& info) {
  const char* const kinds[] = {"Bool", "Int", "Float", "String"};
  return std::string(info.param.key) + "As" + kinds[static_cast<int>(info.param.getter)];
}

class SettingsValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SettingsValueTest, TypedGettersTakeOnlyTheirKind) {
  const Settings settings = Settings::parse(kValues, "values.json");
  // Starts after parsing, so it holds only what the getter logs.
  test::LogCapture log;
  EXPECT_EQ(read(settings, GetParam()), GetParam().expected);
  EXPECT_EQ(log.contains(std::string("values.json': ") + GetParam().key), GetParam().logs);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValueTest,
    ::testing::Values(ValueCase{"flag", Getter::Bool, "true", false}, ValueCase{"count", Getter::Int, "7", false},
                      ValueCase{"negative", Getter::Int, "-12", false},
                      ValueCase{"ratio", Getter::Float, "0.25", false}, ValueCase{"number", Getter::Float, "3", false},
                      ValueCase{"name", Getter::String, "quin", false}, ValueCase{"absent", Getter::Int, "-1", false},
                      ValueCase{"word", Getter::Bool, "false", true}, ValueCase{"count", Getter::Bool, "false", true},
                      ValueCase{"fraction", Getter::Int, "-1", true}, ValueCase{"tooBig", Getter::Int, "-1", true},
                      ValueCase{"tooSmall", Getter::Int, "-1", true}, ValueCase{"huge", Getter::Float, "-1", true},
                      ValueCase{"number", Getter::String, "fallback", true},
                      ValueCase{"nothing", Getter::String, "fallback", true}),
    valueCaseName);

TEST(SettingsTest, FindBoolTellsAbsentFromSet) {
  const Settings settings = Settings::parse(R"({"on": true, "off": false, "word": "true"})", "s.json");
  EXPECT_EQ(settings.findBool("on"), std::optional<bool>(true));
  EXPECT_EQ(settings.findBool("off"), std::optional<bool>(false));
  // A value of the wrong kind gives nullopt just as an absent key does; contains tells the two
  // apart.
  EXPECT_EQ(settings.findBool("word"), std::nullopt);
  EXPECT_EQ(settings.findBool("absent"), std::nullopt);
  EXPECT_TRUE(settings.contains("word"));
  EXPECT_FALSE(settings.contains("absent"));
}

}  // namespace
}  // namespace qv
