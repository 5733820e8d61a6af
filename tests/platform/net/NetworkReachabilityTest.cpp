#include "platform/net/NetworkReachability.h"

#include "platform/assets/Settings.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <vector>

namespace qv {
namespace {

struct Interface {
  unsigned flags;
  int family;  // AF_UNSPEC: no address
};

struct ListCase {
  const char* name;
  std::vector<Interface> interfaces;
  bool reachable;
};

class InterfaceListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(InterfaceListTest, NeedsANonLoopbackInterfaceUpWithAnAddress) {
  const auto& interfaces = GetParam().interfaces;
  // Both vectors get their final size here because the nodes point into `addresses` and at each
  // other. Growing either one later would leave those pointers dangling.
  std::vector<sockaddr_storage> addresses(interfaces.size());
  std::vector<ifaddrs> list(interfaces.size());
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    addresses[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
    list[i].ifa_flags = interfaces[i].flags;
    // A null `ifa_addr` is how `getifaddrs` reports an interface without an address, so AF_UNSPEC
    // becomes null rather than an empty `sockaddr`.
    list[i].ifa_addr = interfaces[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
    list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
  }
  EXPECT_EQ(NetworkReachability::anyInterfaceUp(list.empty() ? nullptr : list.data()), GetParam().reachable);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, InterfaceListTest,
    ::testing::Values(ListCase{"None", {}, false},
                      ListCase{
                          "LoopbackOnly", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP | IFF_LOOPBACK, AF_INET6}}, false},
                      ListCase{"DownWithAddress", {{0, AF_INET}}, false},
                      ListCase{"UpWithoutAddress", {{IFF_UP, AF_UNSPEC}}, false},
                      ListCase{"UpWithLinkLayerOnly", {{IFF_UP, AF_PACKET}}, false},
                      ListCase{"UpWithIpv4", {{IFF_UP | IFF_LOOPBACK, AF_INET}, {IFF_UP, AF_INET}}, true},
                      ListCase{"UpWithIpv6", {{IFF_UP, AF_PACKET}, {IFF_UP, AF_INET6}}, true}),
    [](const ::testing::TestParamInfo<ListCase>& p) { return std::string(p.param.name); });

struct SettingCase {
  const char* settings;
  std::optional<bool> forced;
  bool logs;
};

class ReachabilitySettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ReachabilitySettingTest, SettingForcesTheAnswerOnlyWhenTrueOrFalse) {
  test::LogCapture log;
  const NetworkReachability reachability =
      NetworkReachability::fromSettings(Settings::parse(GetParam().settings, "settings.json"));
  EXPECT_EQ(reachability.forced(), GetParam().forced);
  if (GetParam().forced) { EXPECT_EQ(reachability.isReachable(), *GetParam().forced); }
  EXPECT_EQ(log.contains("networkReachable"), GetParam().logs);
}

// A value of the wrong type leaves the answer unforced and is logged: 0 is not taken as false. A
// missing key is normal and stays silent.
INSTANTIATE_TEST_SUITE_P(Settings, ReachabilitySettingTest,
                         ::testing::Values(SettingCase{R"({"networkReachable": true})", true, false},
                                           SettingCase{R"({"networkReachable": false})", false, false},
                                           SettingCase{R"({})", std::nullopt, false},
                                           SettingCase{R"({"networkReachable": "no"})", std::nullopt, true},
                                           SettingCase{R"({"networkReachable": 0})", std::nullopt, true}));

TEST(NetworkReachabilityTest, ForcingCanBeLifted) {
  NetworkReachability reachability(false);
  EXPECT_FALSE(reachability.isReachable());
  reachability.setForced(true);
  EXPECT_TRUE(reachability.isReachable());
  reachability.setForced(std::nullopt);
  EXPECT_EQ(reachability.forced(), std::nullopt);
}

}  // namespace
}  // namespace qv
