#pragma once
// Whether a started program has settled: none of its windows had a large paint for a second.
// Its windows are read back from the X server every 50 ms (every other pixel of every other row)
// and compared with the reading before.
#include <poll.h>

#include <chrono>
#include <climits>
#include <vector>

#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/support/XScreen.h"

namespace benchsupport {

// A paint that changes at least this many pixels of the program's windows is large: a caret's
// blink or a small animation is not.
inline constexpr int kLargePaintPixels = 1000;
inline constexpr int kSettledMs = 1000;

// What the program's windows show now.
inline std::vector<testsupport::XPixels> WindowPictures(lobbyapp::LobbyDesktop& desktop, pid_t pid) {
    std::vector<testsupport::XPixels> pictures;
    for (const auto& [window, r] : desktop.WindowsOf(pid))
        pictures.push_back(testsupport::ReadXScreen(desktop.X(), r.x, r.y, r.width, r.height, 2));
    return pictures;
}

// The pixels that differ between two readings (every one of them when the windows differ).
inline int ChangedPixels(const std::vector<testsupport::XPixels>& a, const std::vector<testsupport::XPixels>& b) {
    if (a.size() != b.size()) return INT_MAX;
    int changed = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].width != b[i].width || a[i].height != b[i].height) return INT_MAX;
        for (size_t k = 0; k < a[i].rgb.size(); ++k) changed += a[i].rgb[k] != b[i].rgb[k] ? 4 : 0;
    }
    return changed;
}

// Waits until the program's windows had no large paint for kSettledMs; answers the ms from the
// call to the last large paint, or -1 when the program did not settle within limitMs.
inline double WaitSettled(lobbyapp::LobbyDesktop& desktop, pid_t pid, int limitMs = 30000) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now(), limit = start + std::chrono::milliseconds(limitMs);
    auto lastPaint = start;
    std::vector<testsupport::XPixels> seen = WindowPictures(desktop, pid);
    while (Clock::now() < limit) {
        poll(nullptr, 0, 50);
        std::vector<testsupport::XPixels> now = WindowPictures(desktop, pid);
        if (ChangedPixels(seen, now) >= kLargePaintPixels) lastPaint = Clock::now();
        seen = std::move(now);
        if (Clock::now() - lastPaint >= std::chrono::milliseconds(kSettledMs))
            return std::chrono::duration<double, std::milli>(lastPaint - start).count();
    }
    return -1;
}

}  // namespace benchsupport
