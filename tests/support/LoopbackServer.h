#pragma once
// A cpp-httplib server on 127.0.0.1 and an ephemeral port, serving on its own thread for one test.
// Handlers that hold a request wait through `waitForRelease`, bounded, so the server always stops by itself.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qv::test {

class LoopbackServer {
 public:
  LoopbackServer();
  /// Releases held handlers, stops serving and joins the thread.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  /// Where routes are added, before `start`.
  httplib::Server& routes() { return server_; }
  /// Binds and starts serving; connections made after this are accepted.
  void start();
  /// The bound port.
  int port() const { return port_; }
  /// http://127.0.0.1:<port><path>
  std::string url(std::string_view path) const;

  /// For handlers: blocks until `release` or `bound` passes; true when released.
  bool waitForRelease(std::chrono::milliseconds bound);
  /// Lets every held handler go on.
  void release();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::mutex mutex_;
  std::condition_variable releasedSignal_;
  bool released_ = false;
};

}  // namespace qv::test
