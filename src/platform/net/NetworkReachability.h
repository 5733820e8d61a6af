#pragma once
// Whether the network can be reached: some interface other than loopback is up and has an address.
// The setting "networkReachable" (true or false) forces the answer, for tests and offline play.
// An engine system, so every part of the app asks the same check: engine.system<NetworkReachability>().

#include "platform/core/EngineSystem.h"

#include <optional>

struct ifaddrs;

namespace qv {

class Settings;

class NetworkReachability : public EngineSystem {
 public:
  /// The real check, unless `forced` holds an answer.
  explicit NetworkReachability(std::optional<bool> forced = std::nullopt) : forced_(forced) {}
  /// Forced by "networkReachable" when the settings hold true or false; the real check when it is absent.
  static NetworkReachability fromSettings(const Settings& settings);

  /// The forced answer, else a fresh look at the interfaces (a system call: ask when needed, not every frame).
  bool isReachable() const;
  /// Forces the answer, or with nothing goes back to the real check.
  void setForced(std::optional<bool> forced) { forced_ = forced; }
  /// The forced answer, if any.
  std::optional<bool> forced() const { return forced_; }

  /// Whether `interfaces` (as getifaddrs lists them) has one up, not loopback, with an IPv4 or IPv6 address.
  static bool anyInterfaceUp(const ifaddrs* interfaces);

 private:
  std::optional<bool> forced_;
};

}  // namespace qv
