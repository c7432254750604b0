#include "core/platform.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

#include <cstdio>

namespace lanmora {

std::string readMachineIdentity() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return {};
  std::string identity;
  for (ifaddrs* entry = list; entry != nullptr && identity.empty(); entry = entry->ifa_next) {
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    if ((entry->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    if (link->sll_halen != 6) continue;
    bool allZero = true;
    char digits[13] = {};
    for (int i = 0; i < 6; ++i) {
      allZero = allZero && link->sll_addr[i] == 0;
      std::snprintf(digits + 2 * i, 3, "%02X", link->sll_addr[i]);
    }
    if (!allZero) identity = digits;
  }
  ::freeifaddrs(list);
  return identity;
}

}  // namespace lanmora
