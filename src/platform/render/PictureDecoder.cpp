#include "platform/render/PictureDecoder.h"

#include "platform/core/Log.h"
#include "platform/render/PictureBytes.h"

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace qv {

struct PictureDecoder::Shared {
  struct Job {
    std::string bytes;
    std::uint64_t id = 0;
  };

  std::size_t held() const { return waiting.size() + (decoding ? 1 : 0) + finished.size(); }
  bool busy() const { return !waiting.empty() || decoding; }

  std::mutex mutex;
  std::condition_variable wake;     // the worker: a job or the stop
  std::condition_variable decoded;  // a waiting test: a decode finished
  std::deque<Job> waiting;
  std::deque<DecodedPicture> finished;
  bool decoding = false;
  bool stop = false;
  std::chrono::milliseconds delay{0};
};

// The worker holds the shared state itself, so it may finish its decode after the decoder is gone.
void PictureDecoder::work(const std::shared_ptr<Shared>& shared) {
  std::unique_lock lock(shared->mutex);
  while (true) {
    shared->wake.wait(lock, [&] { return shared->stop || !shared->waiting.empty(); });
    if (shared->stop) return;
    DecodedPicture done;
    done.id = shared->waiting.front().id;
    done.bytes = std::move(shared->waiting.front().bytes);
    shared->waiting.pop_front();
    shared->decoding = true;
    const std::chrono::milliseconds delay = shared->delay;
    lock.unlock();
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    done.image = PictureBytes::decode(done.bytes, done.failure);
    // SDL keeps a failed decode's error text per thread and frees it only for threads of its own making: it
    // goes now, so the worker holds nothing of SDL's whenever it ends.
    SDL_TLSCleanup();
    lock.lock();
    shared->decoding = false;
    if (shared->stop) return;
    shared->finished.push_back(std::move(done));
    shared->decoded.notify_all();
  }
}

PictureDecoder::PictureDecoder(std::size_t capacity) : shared_(std::make_shared<Shared>()), capacity_(capacity) {}

PictureDecoder::~PictureDecoder() {
  {
    const std::lock_guard lock(shared_->mutex);
    // Set under the mutex, so that it cannot slip in between the worker's check of the condition
    // and its going to sleep, which would lose the wake-up.
    shared_->stop = true;
  }
  shared_->wake.notify_one();
}

bool PictureDecoder::submit(std::string&& bytes, std::uint64_t id) {
  // A failed start leaves the flag false, so the next submit tries again.
  if (!started_) startWorker();
  if (!started_) return false;
  {
    const std::lock_guard lock(shared_->mutex);
    // Checked before the bytes are moved, so a refused caller still has its string.
    if (shared_->held() >= capacity_) return false;
    shared_->waiting.push_back({std::move(bytes), id});
  }
  shared_->wake.notify_one();
  return true;
}

std::optional<DecodedPicture> PictureDecoder::poll() {
  std::unique_lock lock(shared_->mutex);
  if (lockstep_) shared_->decoded.wait(lock, [&] { return !shared_->finished.empty() || !shared_->busy(); });
  if (shared_->finished.empty()) return std::nullopt;
  DecodedPicture done = std::move(shared_->finished.front());
  shared_->finished.pop_front();
  return done;
}

std::size_t PictureDecoder::pending() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->held();
}

bool PictureDecoder::waitUntilDecoded(std::chrono::milliseconds limit) const {
  std::unique_lock lock(shared_->mutex);
  return shared_->decoded.wait_for(lock, limit, [&] { return !shared_->busy(); });
}

void PictureDecoder::setDecodeDelay(std::chrono::milliseconds delay) {
  const std::lock_guard lock(shared_->mutex);
  shared_->delay = delay;
}

// Started on the first picture, so a decoder that is never used costs no thread.
void PictureDecoder::startWorker() {
  try {
    std::thread([shared = shared_] { work(shared); }).detach();
    started_ = true;
  } catch (const std::system_error& error) { log("picture decoder: no worker thread: ", error.what()); }
}

}  // namespace qv
