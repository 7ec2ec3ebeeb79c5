/*
 * Classifies the numbers a page reports, new-window flags and navigation status codes, by fixed
 * values and ranges.
 */
#include "lobby/mainwindow/TabReports.h"

namespace lobby {

int NewWindowKind(std::uint32_t flags) {
    if (flags == 2137) return 3;
    if (flags == 2138 || flags == 6) return 0;
    return 1;
}

// 2137 (0x859) lacks the 0x2 bit and needs its own test.
bool IsUserNewWindow(std::uint32_t flags) { return flags == 2137 || flags == 2138 || (flags & 0x2) != 0; }

bool IsSessionError(int status) {
    // Network codes are negative as an int, so their range is compared unsigned.
    auto code = static_cast<std::uint32_t>(status);
    return (status >= 400 && status <= 505) || (code >= 0x800C0002u && code <= 0x800C0400u);
}

}  // namespace lobby
