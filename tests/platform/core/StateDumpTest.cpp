#include "platform/core/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

TEST(StateDumpTest, TextThatIsNotUtf8ShowsWithReplacementCharactersInsteadOfStoppingTheLine) {
  StateDump state;
  state.setField("frame", [] { return nlohmann::json(3); });
  state.setField("prefs", [] { return nlohmann::json{{"b\xFF", 5}, {"name", "caf\xC3"}}; });
  const std::string line = state.line();
  const nlohmann::json parsed = nlohmann::json::parse(line);
  EXPECT_EQ(parsed["frame"], 3);
  EXPECT_EQ(parsed["prefs"]["b\xEF\xBF\xBD"], 5);
  EXPECT_EQ(parsed["prefs"]["name"], "caf\xEF\xBF\xBD");
}

}  // namespace
}  // namespace qv
