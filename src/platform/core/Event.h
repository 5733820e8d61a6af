#pragma once
// A parameterless multicast notification: listeners subscribe and unsubscribe by token; raising it calls
// every listener subscribed when the raise began, in subscription order.

#include <cstdint>
#include <deque>
#include <functional>

namespace qv {

class Event {
 public:
  using Token = std::uint64_t;

  /// Adds a listener and returns the token that removes it.
  Token subscribe(std::function<void()> listener) {
    listeners_.push_back({++lastToken_, std::move(listener)});
    return lastToken_;
  }
  /// Removes a listener; unknown tokens are ignored.
  void unsubscribe(Token token) {
    for (auto& entry : listeners_) {
      if (entry.token == token) entry.token = 0;
    }
    if (raising_ == 0) compact();
  }
  /// Calls the listeners; ones removed during the raise are not called, ones added wait for the next.
  void raise() {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].token != 0) listeners_[i].listener();
    }
    if (--raising_ == 0) compact();
  }
  /// Number of listeners subscribed.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& entry : listeners_) n += entry.token != 0;
    return n;
  }
  /// Removes every listener.
  void clear() {
    for (auto& entry : listeners_) entry.token = 0;
    if (raising_ == 0) compact();
  }

 private:
  struct Entry {
    Token token;
    std::function<void()> listener;
  };
  void compact() { std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; }); }

  std::deque<Entry> listeners_;  // a deque: a listener subscribing another never moves the running one
  Token lastToken_ = 0;
  int raising_ = 0;
};

}  // namespace qv
