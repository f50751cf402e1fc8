#pragma once
// The machine's own IPv4 address, found from local sources only so that the answer comes at
// once and a render never waits on a name server: the hosts file's entry for the host name
// first, then the machine's own interfaces.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Addresses are host-order values, the first octet in the most significant byte
// (192.168.1.2 is 0xC0A80102).

// The first address that hosts-file text gives for name (the canonical name or an alias,
// compared ignoring ASCII case). Comments, IPv6 lines and malformed lines are skipped.
std::optional<uint32_t> HostsFileIPv4Address(std::string_view hosts_text, std::string_view name);

// The first interface address that is neither loopback nor unspecified.
std::optional<uint32_t> FirstExternalIPv4Address(const std::vector<uint32_t>& interface_addresses);

// The local host name's address from /etc/hosts, else from the interfaces that are up;
// 0 when neither gives one. Found once per process: a warm parent finds it for its forked
// renders, whose sandbox opens no socket (the interfaces are listed through one).
uint32_t LocalHostIPv4Address();

}  // namespace platform
