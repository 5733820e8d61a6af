// libFuzzer target: any bytes as the analytics queue a killed run left. The queue replays what it can,
// keeps its order and capacity, and what it holds after its own write is what the next open reads.

#include "FuzzSupport.h"
#include "platform/services/AnalyticsQueue.h"

#include <deque>
#include <utility>

namespace {

constexpr std::size_t kCapacity = 8;

using Held = std::deque<std::pair<std::uint64_t, std::string>>;

Held heldBy(const qv::AnalyticsQueue& queue) {
  Held held;
  for (const auto& entry : queue.entries()) held.emplace_back(entry.seq, entry.json);
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = qv::fuzz::scratchFile("analytics.jsonl", qv::fuzz::textOf(data, size));
  Held before;
  std::uint64_t dropped = 0;
  {
    qv::AnalyticsQueue queue(file, kCapacity);
    queue.push(R"({"name":"fuzz"})");
    queue.flush();
    before = heldBy(queue);
    dropped = queue.dropped();
    qv::fuzz::check(before.size() <= kCapacity, "the queue keeps its capacity");
    for (std::size_t i = 1; i < before.size(); ++i)
      qv::fuzz::check(before[i - 1].first < before[i].first, "events keep their order");
  }
  const qv::AnalyticsQueue reopened(file, kCapacity);
  qv::fuzz::check(heldBy(reopened) == before, "the next open reads what the queue held");
  qv::fuzz::check(reopened.dropped() == dropped, "the next open reads the dropped count");
  return 0;
}
