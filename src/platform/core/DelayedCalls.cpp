/*
 * Keeps timed calls in one list, each stamped with the game time it is due, and runDue() makes
 * those whose time has come. Cancelling only clears an entry's owner, and ownerless entries are
 * erased after the loop, so a call that cancels its own component doesn't destroy the function
 * being run.
 */
#include "platform/core/DelayedCalls.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace qv {

void DelayedCalls::add(const Component& owner, float delay, float interval, std::function<void()> call) {
  entries_.push_back({&owner, time_.time() + std::max(0.0f, delay), interval, std::move(call)});
}

void DelayedCalls::once(const Component& owner, float delay, std::function<void()> call) {
  add(owner, delay, -1, std::move(call));
}

void DelayedCalls::repeating(const Component& owner, float delay, float interval, std::function<void()> call) {
  // A zero interval would repeat forever within one frame; one frame is the shortest period.
  add(owner, delay, std::max(interval, 1e-6f), std::move(call));
}

void DelayedCalls::cancelAll(const Component& owner) {
  for (auto& entry : entries_) {
    if (entry.owner == &owner) entry.owner = nullptr;
  }
}

bool DelayedCalls::hasPending(const Component& owner) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == &owner; });
}

void DelayedCalls::runDue() {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (!entry.owner || time_.time() < entry.dueAt) continue;
    if (entry.interval >= 0) {
      // A late call runs once and skips what it missed: due at 1.0 every 0.5 and reached at 1.7,
      // it is next due just after 1.7, not at 1.5.
      entry.dueAt = std::max(entry.dueAt + entry.interval, time_.time() + 1e-9);
    } else {
      // Cleared before the call, so hasPending() no longer counts this entry while it runs.
      entry.owner = nullptr;
    }
    entry.call();
  }
  std::erase_if(entries_, [](const Entry& e) { return e.owner == nullptr; });
}

}  // namespace qv
