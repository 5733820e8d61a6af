#include "platform/services/ReminderSchedule.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace qv {
namespace {

using Clock = std::chrono::system_clock;
constexpr std::chrono::seconds kDay{86400};
constexpr std::chrono::seconds kWeek{7 * 86400};
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Times and intervals beyond these would overflow the clock's arithmetic.
constexpr std::int64_t kMaxAbsMs = 4'000'000'000'000;  // about 126 years either side of 1970
constexpr std::chrono::seconds kMaxInterval{10LL * 366 * 86400};

// An integer in [lo, hi], judged as a double first so a huge one can't wrap.
bool integerWithin(const nlohmann::json& value, double lo, double hi) {
  return value.is_number_integer() && value.get<double>() >= lo && value.get<double>() <= hi;
}

bool sane(std::chrono::seconds interval) { return interval >= std::chrono::seconds{0} && interval <= kMaxInterval; }

// Anything finer than a millisecond is dropped, so a time read back from the file can be slightly
// earlier than the one scheduled.
std::int64_t toMs(Clock::time_point when) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

Clock::time_point fromMs(std::int64_t ms) { return Clock::time_point(std::chrono::milliseconds(ms)); }

// Midnight is 0 and the last valid second is 86399; 86400 would already be the next day.
bool validTimeOfDay(std::chrono::seconds timeOfDay) { return timeOfDay >= std::chrono::seconds{0} && timeOfDay < kDay; }

// The first time after `now` at `timeOfDay` UTC: today, or tomorrow once today's has passed.
Clock::time_point nextTimeOfDay(Clock::time_point now, std::chrono::seconds timeOfDay) {
  // At 10:00, a time of day of 32400 (09:00) gives today's 09:00, which has passed, so the result
  // is 09:00 tomorrow. A candidate equal to now also moves on a day.
  const Clock::time_point candidate = std::chrono::floor<std::chrono::days>(now) + timeOfDay;
  return candidate <= now ? candidate + kDay : candidate;
}

// The first time after `now` on `weekday` at `timeOfDay`, UTC.
Clock::time_point nextWeekday(Clock::time_point now, int weekday, std::chrono::seconds timeOfDay) {
  const auto today = std::chrono::floor<std::chrono::days>(now);
  const std::chrono::weekday current{std::chrono::sys_days(today)};
  // Weekday subtraction wraps round the week: from Wednesday (3) to Monday (1) is 5 days ahead.
  // The same weekday gives 0, and the test below adds a week if today's time has passed.
  const auto ahead = (std::chrono::weekday(static_cast<unsigned>(weekday)) - current).count();  // 0 … 6
  Clock::time_point candidate = today + std::chrono::days(ahead) + timeOfDay;
  if (candidate <= now) candidate += kWeek;
  return candidate;
}

}  // namespace

ReminderSchedule::ReminderSchedule(std::filesystem::path file, Random& random)
    : file_(std::move(file)), random_(random) {
  load();
}

bool ReminderSchedule::schedule(const Reminder& reminder, Clock::time_point now) {
  const ReminderRule& rule = reminder.rule;
  // These limits are checked before any sum is formed, because the additions below could otherwise
  // overflow.
  if (!sane(rule.delay) || std::llabs(toMs(rule.date)) > kMaxAbsMs || std::llabs(toMs(now)) > kMaxAbsMs) {
    log("reminders: '", reminder.title, "' is timed out of range; not scheduled");
    return false;
  }
  Entry entry{reminder.title, reminder.texts, {}, {}};
  switch (rule.kind) {
    case ReminderRule::Kind::AfterDelay:
      // The delay serves twice, as the wait before the first showing and as the gap between
      // repeats.
      entry.next = now + rule.delay;
      entry.interval = rule.delay;
      break;
    case ReminderRule::Kind::AtTimeOfDay:
      if (!validTimeOfDay(rule.timeOfDay)) {
        log("reminders: '", reminder.title, "' has no valid time of day; not scheduled");
        return false;
      }
      entry.next = nextTimeOfDay(now, rule.timeOfDay);
      entry.interval = kDay;
      break;
    case ReminderRule::Kind::AtDate:
      entry.next = rule.date;
      entry.interval = rule.interval;
      break;
    case ReminderRule::Kind::OnWeekday:
      if (rule.weekday < 0 || rule.weekday > 6 || !validTimeOfDay(rule.timeOfDay)) {
        log("reminders: '", reminder.title, "' has no valid weekday and time; not scheduled");
        return false;
      }
      entry.next = nextWeekday(now, rule.weekday, rule.timeOfDay);
      entry.interval = kWeek;
      break;
  }
  // The second check covers what the switch derived. A repeating entry needs an interval above
  // zero, since the catch-up below divides by it.
  if (reminder.texts.empty() || !sane(entry.interval) || std::llabs(toMs(entry.next)) > kMaxAbsMs ||
      (rule.repeating && entry.interval <= std::chrono::seconds{0})) {
    log("reminders: '", reminder.title, "' has no texts or no usable interval; not scheduled");
    return false;
  }
  if (rule.kind == ReminderRule::Kind::AtDate && entry.next < now) {
    // Reminders are scheduled afresh at every start: a past date would otherwise greet each one.
    if (!rule.repeating) {
      log("reminders: '", reminder.title, "' is set for a date already past; not scheduled");
      return false;
    }
    // Jumps to the first repeat strictly after now. With a date at 100 s, an interval of 30 s and
    // now at 170 s, two whole intervals have passed, so three are added and the next time is 190
    // s.
    entry.next += entry.interval * ((now - entry.next) / entry.interval + 1);
  }
  // From here on a zero interval is the only mark of a once-only entry; due() and the file both
  // depend on it.
  if (!rule.repeating) entry.interval = std::chrono::seconds{0};
  entries_.push_back(std::move(entry));
  save();
  return true;
}

void ReminderSchedule::cancelAll() {
  entries_.clear();
  save();
}

std::vector<DueReminder> ReminderSchedule::due(Clock::time_point now) {
  std::vector<DueReminder> fallen;
  passDue(now, [&](const Entry& entry) {
    const int pick = random_.range(0, static_cast<int>(entry.texts.size()));
    fallen.push_back({entry.title, entry.texts[static_cast<std::size_t>(pick)]});
  });
  return fallen;
}

std::size_t ReminderSchedule::skipDue(Clock::time_point now) {
  return passDue(now, [](const Entry&) {});
}

std::size_t ReminderSchedule::passDue(Clock::time_point now, const std::function<void(const Entry&)>& fallen) {
  std::size_t count = 0;
  for (Entry& entry : entries_) {
    if (entry.next > now) continue;
    ++count;
    fallen(entry);
    if (entry.interval.count() > 0) {
      const auto missed = (now - entry.next) / entry.interval;  // whole intervals passed unseen
      entry.next += entry.interval * (missed + 1);
    }
  }
  if (count == 0) return 0;
  std::erase_if(entries_, [&](const Entry& entry) { return entry.interval.count() == 0 && entry.next <= now; });
  save();
  return count;
}

Clock::time_point ReminderSchedule::nextDue() const {
  // Entries stay in the order they were added, not by time, so finding the earliest takes a full
  // scan.
  Clock::time_point next = Clock::time_point::max();
  for (const Entry& entry : entries_) next = std::min(next, entry.next);
  return next;
}

void ReminderSchedule::load() {
  const FileRead read = readFileBounded(file_, kMaxFileBytes);
  if (read.failure == FileRead::Failure::missing) return;  // none yet
  const nlohmann::json root = read ? nlohmann::json::parse(read.bytes, nullptr, false) : nlohmann::json();
  const auto list = root.is_object() ? root.find("reminders") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array()) {
    log("reminders: ", file_.string(), " is damaged; starting with no reminders");
    return;
  }
  for (const nlohmann::json& item : *list) {
    const auto title = item.find("title");
    const auto texts = item.find("texts");
    const auto next = item.find("next");
    const auto interval = item.find("interval");
    const bool valid = item.is_object() && title != item.end() && title->is_string() && texts != item.end() &&
                       texts->is_array() && !texts->empty() &&
                       std::all_of(texts->begin(), texts->end(), [](const auto& t) { return t.is_string(); }) &&
                       next != item.end() && integerWithin(*next, -kMaxAbsMs, kMaxAbsMs) && interval != item.end() &&
                       integerWithin(*interval, 0, static_cast<double>(kMaxInterval.count()));
    if (!valid) {
      log("reminders: skipped a damaged reminder in ", file_.string());
      continue;
    }
    entries_.push_back({title->get<std::string>(), texts->get<std::vector<std::string>>(),
                        fromMs(next->get<std::int64_t>()), std::chrono::seconds(interval->get<std::int64_t>())});
  }
}

void ReminderSchedule::save() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Entry& entry : entries_) {
    list.push_back({{"title", entry.title},
                    {"texts", entry.texts},
                    {"next", toMs(entry.next)},
                    {"interval", entry.interval.count()}});
  }
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string error;
  // The replace handler swaps invalid UTF-8 in a title or text for a substitute character, where
  // the default would throw.
  const std::string text =
      nlohmann::json{{"reminders", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // A failed save is only logged; the entries in memory keep working for this run.
  if (!writeFileAtomically(file_, text, error)) log("reminders: cannot save ", file_.string(), " (", error, ")");
}

}  // namespace qv
