#pragma once
// Local reminders on the desktop: each has a title, texts to pick from and a time rule (after a delay, at
// a time of day, on a weekday or at a fixed date; once or repeating). They are kept in a JSON file in the
// data dir, replaced atomically on every change, so pending reminders outlive the run. Times of day are UTC.

#include "platform/core/Random.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv {

/// When a reminder falls due.
struct ReminderRule {
  enum class Kind { AfterDelay, AtTimeOfDay, OnWeekday, AtDate };
  Kind kind = Kind::AfterDelay;
  std::chrono::seconds delay{0};                 ///< AfterDelay: from scheduling, and the repeat interval
  std::chrono::system_clock::time_point date{};  ///< AtDate: the first time; once and already past: refused
  std::chrono::seconds interval{86400};          ///< AtDate: the repeat interval
  int weekday = 0;                               ///< OnWeekday: 0 Sunday … 6 Saturday; repeats weekly
  std::chrono::seconds timeOfDay{0};             ///< AtTimeOfDay (repeats daily), OnWeekday: since midnight UTC
  bool repeating = false;                        ///< false: once
};

/// A reminder to schedule.
struct Reminder {
  std::string title;
  std::vector<std::string> texts;  ///< one is picked when it falls due
  ReminderRule rule;
};

/// A reminder that fell due, with the text picked for it.
struct DueReminder {
  std::string title;
  std::string text;
};

class ReminderSchedule {
 public:
  /// The file's name in the data dir.
  static constexpr const char* kFileName = "notifications.json";

  /// Loads what `file` holds; a damaged file is logged and the schedule starts empty. Texts are picked
  /// with `random`, which must outlive the schedule.
  ReminderSchedule(std::filesystem::path file, Random& random);

  /// Adds `reminder`, timed from `now`; false (logged) for one without texts, with an empty interval or
  /// at a fixed date already past. A repeating one whose first time is past starts at its next time.
  bool schedule(const Reminder& reminder, std::chrono::system_clock::time_point now);
  /// Removes every pending reminder.
  void cancelAll();
  /// The reminders falling due by `now`, each once (a repeating one missed several times fires once);
  /// once-only ones are removed, repeating ones move to their next time.
  std::vector<DueReminder> due(std::chrono::system_clock::time_point now);
  /// Passes over the reminders due by `now` as `due` does, without picking texts; returns how many.
  std::size_t skipDue(std::chrono::system_clock::time_point now);

  /// How many reminders are pending.
  std::size_t pending() const { return entries_.size(); }
  /// When the next reminder falls due; the time_point's max when none is pending.
  std::chrono::system_clock::time_point nextDue() const;

 private:
  struct Entry {
    std::string title;
    std::vector<std::string> texts;
    std::chrono::system_clock::time_point next;
    std::chrono::seconds interval{0};  // zero: once
  };

  // Hands each reminder due by `now` to `fallen`, then removes the once-only ones and moves the repeating
  // ones to their next time; returns how many fell due.
  std::size_t passDue(std::chrono::system_clock::time_point now, const std::function<void(const Entry&)>& fallen);
  void load();
  void save() const;

  std::filesystem::path file_;
  Random& random_;
  std::vector<Entry> entries_;
};

}  // namespace qv
