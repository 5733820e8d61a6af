/*
 * Answers from the forced value when there is one, else lists the interfaces anew and scans them.
 * Nothing is cached, and a failed listing counts as unreachable.
 */
#include "platform/net/NetworkReachability.h"

#include "platform/assets/Settings.h"
#include "platform/core/Log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace qv {

NetworkReachability NetworkReachability::fromSettings(const Settings& settings) {
  return NetworkReachability(settings.findBool("networkReachable"));
}

bool NetworkReachability::isReachable() const {
  if (forced_) return *forced_;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) {
    log("network check: cannot list the interfaces: ", std::strerror(errno));
    return false;
  }
  const bool up = anyInterfaceUp(interfaces);
  // getifaddrs allocates the list, so it is freed here once the scan has its answer.
  freeifaddrs(interfaces);
  return up;
}

bool NetworkReachability::anyInterfaceUp(const ifaddrs* interfaces) {
  for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
    const bool usable = (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
    // An entry may carry no address, so the pointer is tested before its family is read.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    if (usable && (family == AF_INET || family == AF_INET6)) return true;
  }
  return false;
}

}  // namespace qv
