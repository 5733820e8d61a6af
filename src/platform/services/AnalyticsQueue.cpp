#include "platform/services/AnalyticsQueue.h"

#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

namespace qv {
namespace {

// The last number: no event takes it, so the next number never wraps round to the start.
constexpr std::uint64_t kNoSeq = std::numeric_limits<std::uint64_t>::max();

// The JSON is spliced in unquoted, so it must be one object without raw newlines; a newline would
// split the record.
std::string eventLine(std::uint64_t seq, std::string_view json) {
  std::string line = "{\"seq\":" + std::to_string(seq) + ",\"event\":";
  line += json;
  line += "}\n";
  return line;
}

// Missing, negative or non-integer values become 0, which is below every sequence number: such an
// event is skipped and such an ack removes nothing.
std::uint64_t unsignedAt(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_unsigned() ? it->get<std::uint64_t>() : 0;
}

}  // namespace

AnalyticsQueue::AnalyticsQueue(std::filesystem::path file, std::size_t capacity)
    : file_(std::move(file)), capacity_(capacity == 0 ? 1 : capacity) {
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  // Keeps remove() from writing replayed acks to the log a second time.
  replaying_ = true;
  while (std::getline(in, line)) apply(line);  // a torn or damaged line fails to parse and is skipped
  replaying_ = false;
  in.close();
  compact();
}

AnalyticsQueue::~AnalyticsQueue() { flush(); }

void AnalyticsQueue::apply(std::string_view line) {
  const nlohmann::json op = nlohmann::json::parse(line, nullptr, false);
  if (!op.is_object()) return;
  if (const auto event = op.find("event"); event != op.end() && event->is_object()) {
    const std::uint64_t seq = unsignedAt(op, "seq");
    // The last number would leave no next one: the count would wrap round and the order with it.
    if (seq >= nextSeq_ && seq < kNoSeq) pushEntry(seq, event->dump());
  } else if (op.contains("ack")) {
    remove(unsignedAt(op, "ack"), unsignedAt(op, "dropped"));
  } else {
    addDropped(unsignedAt(op, "dropped"));
  }
}

void AnalyticsQueue::pushEntry(std::uint64_t seq, std::string json) {
  entries_.push_back({seq, std::move(json)});
  nextSeq_ = seq + 1;
  if (entries_.size() > capacity_) {
    entries_.pop_front();
    addDropped(1);
  }
}

void AnalyticsQueue::addDropped(std::uint64_t more) {
  dropped_ = more > kNoSeq - dropped_ ? kNoSeq : dropped_ + more;  // a count that saturates, never wraps
}

void AnalyticsQueue::push(std::string_view eventJson) {
  if (nextSeq_ == kNoSeq) {  // a damaged file took the last number: there is none left to give
    pending_ += "{\"dropped\":1}\n";
    addDropped(1);
    return;
  }
  pending_ += eventLine(nextSeq_, eventJson);
  pushEntry(nextSeq_, std::string(eventJson));
}

void AnalyticsQueue::remove(std::uint64_t throughSeq, std::uint64_t droppedReported) {
  while (!entries_.empty() && entries_.front().seq <= throughSeq) entries_.pop_front();
  // Capped so the unsigned count cannot wrap: 2 less a reported 5 gives 0.
  dropped_ -= std::min(dropped_, droppedReported);
  if (replaying_) return;
  pending_ += "{\"ack\":" + std::to_string(throughSeq) + ",\"dropped\":" + std::to_string(droppedReported) + "}\n";
}

void AnalyticsQueue::flush() {
  if (pending_.empty()) return;
  // The pending lines can go, since memory already reflects them. A compacted file has at most
  // capacity + 1 lines, so it is never due again at once.
  if (linesInFile_ > 2 * capacity_) {
    pending_.clear();
    compact();
    return;
  }
  if (!out_) openForAppend();
  const bool written = out_ && std::fwrite(pending_.data(), 1, pending_.size(), out_.get()) == pending_.size() &&
                       std::fflush(out_.get()) == 0;
  if (!written && !failureLogged_) {
    log("analytics: cannot write the queue ", file_.string(), " (", std::strerror(errno), ")");
    failureLogged_ = true;
  }
  linesInFile_ += static_cast<std::size_t>(std::count(pending_.begin(), pending_.end(), '\n'));
  pending_.clear();
}

void AnalyticsQueue::compact() {
  // Closed first, because an open handle would keep appending to the file that the rename
  // replaces.
  out_.reset();
  std::string text = "{\"dropped\":" + std::to_string(dropped_) + "}\n";
  for (const Entry& entry : entries_) text += eventLine(entry.seq, entry.json);
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string error;
  if (!writeFileAtomically(file_, text, error) && !failureLogged_) {
    log("analytics: cannot write the queue ", file_.string(), " (", error, ")");
    failureLogged_ = true;
  }
  linesInFile_ = entries_.size() + 1;
  openForAppend();
}

void AnalyticsQueue::openForAppend() { out_.reset(std::fopen(file_.c_str(), "ab")); }

}  // namespace qv
