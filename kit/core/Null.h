#pragma once
#include <climits>
#include <cstdint>

namespace kit {

using int64 = std::int64_t;
using uint64 = std::uint64_t;
using dword = std::uint32_t;
using byte = std::uint8_t;

// The kit's universal empty value. Numbers use their minimum as Null; classes that can be
// Null take a constructor from Nuller and answer IsNullInstance().
struct Nuller {
    operator int() const { return INT_MIN; }
    operator int64() const { return INT64_MIN; }
    operator double() const { return -1.0E+308; }
    operator bool() const { return false; }
};

inline constexpr Nuller Null{};

inline bool IsNull(int v) { return v == INT_MIN; }
inline bool IsNull(int64 v) { return v == INT64_MIN; }
inline bool IsNull(double v) { return v <= -1.0E+308; }
template <class T>
auto IsNull(const T& v) -> decltype(v.IsNullInstance()) { return v.IsNullInstance(); }

// Cannot be copied; the kit's base for resource holders.
struct NoCopy {
    NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

}  // namespace kit
