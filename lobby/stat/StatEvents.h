#pragma once
// The usage events the statistics service knows, by name and six-digit code.

#include <string>
#include <string_view>

namespace lobby {

struct StatEvent {
    const char* name;
    const char* code;
};

// Every known event, in the service's order.
extern const StatEvent kStatEvents[];
extern const size_t kStatEventCount;

// The code of a whole event name (exact, case-sensitive); "0" for an unknown or empty name.
std::string StatEventCode(std::string_view name);

}  // namespace lobby
