#pragma once
// Hardware addresses of the network adapters, loopback left out, in the order the system
// lists the interfaces.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace sys {

// The 8-byte address field of one adapter: the address in its first bytes, zeros after it.
using HardwareAddress = std::array<std::uint8_t, 8>;

// Empty optional when the list cannot be read.
std::optional<std::vector<HardwareAddress>> ListHardwareAddresses();

}  // namespace sys
