#include "sys/netif/HardwareAddresses.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

namespace sys {

std::optional<std::vector<HardwareAddress>> ListHardwareAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::vector<HardwareAddress> out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET || (a->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        HardwareAddress address{};
        std::copy_n(ll->sll_addr, std::min<size_t>(ll->sll_halen, address.size()), address.begin());
        out.push_back(address);
    }
    freeifaddrs(list);
    return out;
}

}  // namespace sys
