#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

TEST(EventTest, RaisesInOrderAndHonoursChangesMadeDuringARaise) {
  Event event;
  std::vector<int> calls;
  Event::Token second = 0;
  event.subscribe([&] {
    calls.push_back(1);
    event.unsubscribe(second);                     // removed before its turn: not called
    event.subscribe([&] { calls.push_back(3); });  // added during the raise: next time
  });
  second = event.subscribe([&] { calls.push_back(2); });
  event.raise();
  EXPECT_EQ(calls, std::vector<int>{1});
  calls.clear();
  event.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_EQ(event.size(), 3u);
  event.clear();
  event.raise();
  EXPECT_EQ(event.size(), 0u);
}

TEST(EventTest, ATypedSignalHandsEachListenerInTurnTheSameArgumentsAndTheirAnswers) {
  Signal<int, std::vector<int>&> signal;
  signal.subscribe([](int value, std::vector<int>& seen) { seen.push_back(value); });
  signal.subscribe(
      [](int value, std::vector<int>& seen) { seen.push_back(value * 10 + static_cast<int>(seen.size())); });
  std::vector<int> seen;
  signal.raise(4, seen);
  EXPECT_EQ(seen, (std::vector<int>{4, 41})) << "the second listener sees the first one's answer";
}

}  // namespace
}  // namespace qv
