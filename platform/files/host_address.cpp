/*
 * Finds the local host's IPv4 address from local sources only. Hosts-file text is split into lines
 * and then into blank-separated words. A line counts when its first word parses as an IPv4 address
 * and a later word matches the name, ignoring ASCII case. Failing that, the first up interface
 * address that is neither loopback nor zero is taken. LocalHostIPv4Address works this out on its
 * first call and keeps it.
 */
#include "platform/files/host_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/files/file_system.h"
#include "platform/system/ui_string.h"

namespace platform {
namespace {

// A hosts file is small; a larger one is not read.
constexpr size_t kMaxHostsFileSize = 1u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The blank-separated words of a line, up to a comment.
std::vector<std::string_view> Words(std::string_view line) {
  // Everything from the first '#' on is a comment, so a line that starts with '#' yields no words.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    // The check on start skips the empty run that trailing blanks leave at the end of a line.
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(static_cast<unsigned char>(a[i])) != AsciiLower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::optional<uint32_t> ParseIPv4(std::string_view text) {
  // inet_pton needs a terminated string, which a string_view need not be.
  const std::string terminated(text);
  in_addr address{};
  if (inet_pton(AF_INET, terminated.c_str(), &address) != 1) return std::nullopt;
  return ntohl(address.s_addr);
}

std::vector<uint32_t> InterfacesUp() {
  std::vector<uint32_t> addresses;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return addresses;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    // Entries with no address, entries of another family and interfaces that are down are all
    // skipped.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)) continue;
    const auto* inet = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
    addresses.push_back(ntohl(inet->sin_addr.s_addr));
  }
  // The list is freed only after getifaddrs succeeded; the early return above has no list to free.
  freeifaddrs(list);
  return addresses;
}

}  // namespace

std::optional<uint32_t> HostsFileIPv4Address(std::string_view hosts_text, std::string_view name) {
  if (name.empty()) return std::nullopt;
  size_t start = 0;
  while (start < hosts_text.size()) {
    size_t end = hosts_text.find('\n', start);
    if (end == std::string_view::npos) end = hosts_text.size();
    const std::vector<std::string_view> words = Words(hosts_text.substr(start, end - start));
    start = end + 1;
    if (words.size() < 2) continue;
    const std::optional<uint32_t> address = ParseIPv4(words[0]);
    if (!address) continue;
    for (size_t i = 1; i < words.size(); ++i) {
      if (SameName(words[i], name)) return address;
    }
  }
  return std::nullopt;
}

std::optional<uint32_t> FirstExternalIPv4Address(const std::vector<uint32_t>& interface_addresses) {
  for (const uint32_t address : interface_addresses) {
    const bool loopback = (address >> 24) == 127;
    if (!loopback && address != 0) return address;
  }
  return std::nullopt;
}

namespace {

uint32_t FindLocalHostIPv4Address() {
  char host[HOST_NAME_MAX + 1] = {};
  // Passing one byte less leaves the last zeroed byte untouched, so host stays terminated even
  // when the name is cut.
  if (gethostname(host, sizeof host - 1) != 0) return 0;
  std::string hosts;
  if (ReadWholeFile(u"/etc/hosts", kMaxHostsFileSize, hosts) == FileReadStatus::kOk) {
    if (const auto address = HostsFileIPv4Address(hosts, host)) return *address;
  }
  return FirstExternalIPv4Address(InterfacesUp()).value_or(0);
}

}  // namespace

uint32_t LocalHostIPv4Address() {
  // The static is initialized once, thread-safely under C++ rules, so later calls only read the
  // kept value.
  static const uint32_t address = FindLocalHostIPv4Address();
  return address;
}

}  // namespace platform
