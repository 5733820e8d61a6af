#pragma once
// Calls made after a delay of game time, once or repeating, owned by a component.

#include <deque>
#include <functional>

namespace qv {

class Component;
class Time;

class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  /// Calls `call` once, `delay` game seconds from now.
  void once(const Component& owner, float delay, std::function<void()> call);
  /// Calls `call` after `delay`, then every `interval` game seconds until cancelled.
  void repeating(const Component& owner, float delay, float interval, std::function<void()> call);
  /// Cancels every pending call of `owner`.
  void cancelAll(const Component& owner);
  /// Whether `owner` has a call pending.
  bool hasPending(const Component& owner) const;
  /// Makes the calls that are due; calls scheduled meanwhile wait for a later frame.
  void runDue();

 private:
  struct Entry {
    const Component* owner = nullptr;
    double dueAt = 0;
    float interval = -1;  // negative: once
    std::function<void()> call;
  };
  void add(const Component& owner, float delay, float interval, std::function<void()> call);

  const Time& time_;
  std::deque<Entry> entries_;  // a deque, so a call that schedules another never moves the running one
};

}  // namespace qv
