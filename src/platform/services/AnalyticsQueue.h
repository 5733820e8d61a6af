#pragma once
// Events waiting for the analytics endpoint, kept on disk so kills and restarts lose none. The file is a
// log of operations (an event added, a batch removed) replayed at open, so each change is one append;
// it is compacted at open and whenever it grows long. Past its capacity the oldest events are dropped
// and counted, and the count is reported with the next delivered batch.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

class AnalyticsQueue {
 public:
  /// One queued event: its place in the queue and its JSON object.
  struct Entry {
    std::uint64_t seq;
    std::string json;
  };

  /// Opens the queue in `file`, replaying what an earlier run left.
  AnalyticsQueue(std::filesystem::path file, std::size_t capacity = 10000);
  /// Writes what is still pending.
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  /// Adds an event (a JSON object); reaches the disk at the next flush.
  void push(std::string_view eventJson);
  /// Removes the events up to `throughSeq` and takes `droppedReported` off the dropped count.
  void remove(std::uint64_t throughSeq, std::uint64_t droppedReported);
  /// Writes the changes made since the last flush; called once a frame.
  void flush();

  /// The queued events, oldest first.
  const std::deque<Entry>& entries() const { return entries_; }
  /// Events dropped for lack of room and not yet reported.
  std::uint64_t dropped() const { return dropped_; }

 private:
  void apply(std::string_view line);
  void pushEntry(std::uint64_t seq, std::string json);
  void addDropped(std::uint64_t more);
  void compact();
  void openForAppend();

  std::filesystem::path file_;
  std::size_t capacity_;
  std::deque<Entry> entries_;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t dropped_ = 0;
  std::string pending_;          // appended lines not yet written
  std::size_t linesInFile_ = 0;  // compaction is due when this passes twice the capacity
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, std::fclose};
  bool failureLogged_ = false;
  bool replaying_ = false;
};

}  // namespace qv
