#pragma once
// Whole programs measured from outside, as a user meets them: when a window is painted, how much
// CPU and memory a process takes. Used by whole_bench; include benchmark or gtest first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Median.h"
#include "tests/lobby_app/LobbyProcesses.h"
#include "tests/support/XScreen.h"

namespace whole {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point t0, Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t - t0).count();
}

using benchsupport::Median;

// The largest shown top-level window of the process, or None.
inline Window LargestWindow(lobbyapp::LobbyDesktop& desktop, pid_t pid, XWindowAttributes& attributes) {
    Window best = None;
    long bestArea = 0;
    for (Window w : desktop.ShownWindows(pid)) {
        XWindowAttributes a;
        if (XGetWindowAttributes(desktop.X(), w, &a) && long(a.width) * a.height > bestArea) {
            bestArea = long(a.width) * a.height;
            best = w;
            attributes = a;
        }
    }
    return best;
}

// What the screen shows inside the window (every fourth pixel of every fourth row: enough to
// see any change a user would).
struct Frame {
    Clock::time_point at;
    std::vector<std::uint32_t> pixels;
};

inline bool Grab(Display* dpy, const XWindowAttributes& a, Frame& frame) {
    testsupport::XPixels shot = testsupport::ReadXScreen(dpy, a.x, a.y, a.width, a.height, 4);
    if (shot.Empty()) return false;
    frame.at = Clock::now();
    frame.pixels = std::move(shot.rgb);
    return true;
}

// The share of pixels that differ between two frames of one window (1 when the sizes differ).
inline double Difference(const Frame& a, const Frame& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
    return double(differ) / double(a.pixels.size());
}

// Watches the process's largest window until its picture has stayed still (under 1 % of it
// changing: a blinking caret is no change) for settleMs, and answers when it first showed that
// final picture, in ms after t0; -1 when no window settled within limitMs. `accept` may refuse
// windows (the login window while the main window is awaited).
template <class Accept>
double PaintedAfter(lobbyapp::LobbyDesktop& desktop, pid_t pid, Clock::time_point t0, Accept accept,
                    int settleMs = 1500, int limitMs = 60000) {
    constexpr double kStill = 0.01;
    std::vector<Frame> frames;
    Window watched = None;
    auto end = t0 + std::chrono::milliseconds(limitMs);
    while (Clock::now() < end) {
        XWindowAttributes a;
        Window w = LargestWindow(desktop, pid, a);
        if (w != None && accept(a)) {
            if (w != watched) frames.clear();
            watched = w;
            Frame f;
            if (Grab(desktop.X(), a, f)) {
                if (!frames.empty() && Difference(frames.back(), f) >= 1) frames.clear();  // resized
                frames.push_back(std::move(f));
            }
            // Settled: every frame of the last settleMs is still against the newest.
            const Frame& last = frames.back();
            size_t first = frames.size();
            while (first > 0 && Difference(frames[first - 1], last) < kStill) --first;
            if (first < frames.size() && MsSince(frames[first].at, last.at) >= settleMs)
                return MsSince(t0, frames[first].at);
        }
        poll(nullptr, 0, 5);
    }
    return -1;
}
inline double PaintedAfter(lobbyapp::LobbyDesktop& desktop, pid_t pid, Clock::time_point t0) {
    return PaintedAfter(desktop, pid, t0, [](const XWindowAttributes&) { return true; });
}

}  // namespace whole
