#pragma once
// A synchronous multicast notification: listeners subscribe and unsubscribe by token; raising it calls
// every listener subscribed when the raise began, in subscription order, with the raise's arguments. Once
// warmed up, subscribing and unsubscribing reuse their memory.

#include <cstdint>
#include <functional>
#include <vector>

namespace qv {

template <class... Args>
class Signal {
 public:
  using Token = std::uint64_t;

  /// Adds a listener and returns the token that removes it.
  Token subscribe(std::function<void(Args...)> listener) {
    // A raise in progress never sees its list grow: listeners added meanwhile join when it ends.
    (raising_ > 0 ? added_ : listeners_).push_back({++lastToken_, std::move(listener)});
    return lastToken_;
  }
  /// Removes a listener; unknown tokens are ignored.
  void unsubscribe(Token token) {
    for (auto* list : {&listeners_, &added_}) {
      for (auto& entry : *list) {
        if (entry.token == token) entry.token = 0;
      }
    }
    if (raising_ == 0) settle();
  }
  /// Calls the listeners; ones removed during the raise are not called, ones added wait for the next.
  void raise(Args... args) {
    ++raising_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].token != 0) listeners_[i].listener(args...);
    }
    if (--raising_ == 0) settle();
  }
  /// Number of listeners subscribed.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto* list : {&listeners_, &added_}) {
      for (const auto& entry : *list) n += entry.token != 0;
    }
    return n;
  }
  /// Removes every listener.
  void clear() {
    for (auto* list : {&listeners_, &added_}) {
      for (auto& entry : *list) entry.token = 0;
    }
    if (raising_ == 0) settle();
  }

 private:
  struct Entry {
    Token token;
    std::function<void(Args...)> listener;
  };
  void settle() {
    std::erase_if(listeners_, [](const Entry& e) { return e.token == 0; });
    for (auto& entry : added_) {
      if (entry.token != 0) listeners_.push_back(std::move(entry));
    }
    added_.clear();
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> added_;
  Token lastToken_ = 0;
  int raising_ = 0;
};

/// The parameterless notification.
using Event = Signal<>;

}  // namespace qv
