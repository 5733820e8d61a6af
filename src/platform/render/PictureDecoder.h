#pragma once
// Decodes pictures that arrive as bytes on one background thread, so a large picture never stalls a frame.
// The main thread hands bytes over and polls for finished pictures; it never waits for the worker (unless in
// lockstep), not even when the decoder goes away: the worker then drops what is queued and ends after the
// decode in progress.

#include "platform/render/Image.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv {

/// A finished decode, handed back on the main thread.
struct DecodedPicture {
  std::uint64_t id = 0;  ///< what the caller submitted it under
  Image image;           ///< the pixels; empty when the bytes did not decode
  std::string failure;   ///< why they did not decode, to be logged by the caller
  std::string bytes;     ///< the submitted bytes, given back (to be cached, say)
};

class PictureDecoder {
 public:
  /// A decoder holding at most `capacity` pictures at once, queued, in progress or finished but not polled.
  explicit PictureDecoder(std::size_t capacity);
  /// Asks the worker to stop and returns at once.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// Queues PNG or JPEG bytes for decoding under `id`; false, taking nothing, when the decoder is full.
  bool submit(std::string&& bytes, std::uint64_t id);
  /// The oldest finished picture, or nothing; never blocks unless in lockstep. Main thread only.
  std::optional<DecodedPicture> poll();
  /// In lockstep, poll waits for the oldest picture submitted rather than return nothing, so each picture comes
  /// back at the first poll after its submit however slow the worker: a headless run lands the same under load.
  void setLockstep(bool lockstep) { lockstep_ = lockstep; }
  /// For tests: the worker pauses this long before each decode, as on a loaded machine.
  void setDecodeDelay(std::chrono::milliseconds delay);
  /// Pictures submitted and not yet polled.
  std::size_t pending() const;
  /// For tests: blocks until every submitted picture is ready to poll or `limit` passes; returns whether all are.
  bool waitUntilDecoded(std::chrono::milliseconds limit) const;

 private:
  struct Shared;
  static void work(const std::shared_ptr<Shared>& shared);
  void startWorker();

  std::shared_ptr<Shared> shared_;  // also held by the worker, which may outlive this decoder
  std::size_t capacity_;
  bool started_ = false;
  bool lockstep_ = false;
};

}  // namespace qv
