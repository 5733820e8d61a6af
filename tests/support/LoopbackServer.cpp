#include "support/LoopbackServer.h"

#include <stdexcept>

namespace qv::test {

LoopbackServer::LoopbackServer() { server_.set_keep_alive_timeout(1); }

LoopbackServer::~LoopbackServer() {
  release();
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::start() {
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server cannot bind");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop that comes before the thread starts listening is lost, and the thread would then wait in
  // accept forever: wait until it listens.
  for (long spin = 0; spin < 100'000'000 && !server_.is_running(); ++spin) std::this_thread::yield();
  if (!server_.is_running()) throw std::runtime_error("loopback server does not start");
}

std::string LoopbackServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool LoopbackServer::waitForRelease(std::chrono::milliseconds bound) {
  std::unique_lock lock(mutex_);
  return releasedSignal_.wait_for(lock, bound, [this] { return released_; });
}

void LoopbackServer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  releasedSignal_.notify_all();
}

}  // namespace qv::test
