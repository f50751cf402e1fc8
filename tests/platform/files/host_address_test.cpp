// The machine's own address comes from the hosts file and the interfaces only.

#include "platform/files/host_address.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kHosts =
    "# static table\n"
    "127.0.0.1\tlocalhost\n"
    "::1 localhost ip6-localhost\n"
    "10.0.0.300 broken\n"
    "  192.168.1.2   build-box  Build-Alias # the builder\r\n"
    "192.168.1.3 build-box\n"
    "#10.1.1.1 commented\n"
    "172.16.0.9 box";

TEST(HostsFile, FirstIPv4LineNamingTheHost) {
  const std::pair<std::string_view, std::optional<uint32_t>> cases[] = {
      {"build-box", 0xC0A80102},  // the first of two lines, leading blanks and a comment after
      {"BUILD-BOX", 0xC0A80102},  // names ignore ASCII case
      {"build-alias", 0xC0A80102},
      {"localhost", 0x7F000001},  // the IPv6 line is not an IPv4 answer
      {"ip6-localhost", std::nullopt},
      {"broken", std::nullopt},
      {"commented", std::nullopt},
      {"box", 0xAC100009},  // last line without a line end
      {"build", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, address] : cases) EXPECT_EQ(platform::HostsFileIPv4Address(kHosts, name), address) << name;
  EXPECT_EQ(platform::HostsFileIPv4Address("", "box"), std::nullopt);
  EXPECT_EQ(platform::HostsFileIPv4Address("192.168.1.2", "192.168.1.2"), std::nullopt) << "an address alone names nothing";
}

TEST(HostsFile, InterfacesSkipLoopbackAndUnspecified) {
  EXPECT_EQ(platform::FirstExternalIPv4Address({0x7F000001, 0, 0x0A000002, 0x0A000003}), 0x0A000002u);
  EXPECT_EQ(platform::FirstExternalIPv4Address({0x7F000001, 0x7F000102}), std::nullopt);
  EXPECT_EQ(platform::FirstExternalIPv4Address({}), std::nullopt);
}

}  // namespace
