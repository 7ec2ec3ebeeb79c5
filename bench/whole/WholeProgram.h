#pragma once
// Whole programs measured from outside, as a user meets them: when a window is painted, how much
// CPU and memory a process takes. Used by whole_bench; include benchmark or gtest first.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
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
    int columns = 0;  // sampled pixels per row
    std::vector<std::uint32_t> pixels;
};

inline bool Grab(Display* dpy, const XWindowAttributes& a, Frame& frame) {
    testsupport::XPixels shot = testsupport::ReadXScreen(dpy, a.x, a.y, a.width, a.height, 4);
    if (shot.Empty()) return false;
    frame.at = Clock::now();
    frame.columns = shot.width;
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

// The share of the sampled pixels outside `masked` (a flag per sampled pixel) that differ
// between two frames of one window (1 when the sizes differ).
inline double Difference(const Frame& a, const Frame& b, const std::vector<bool>& masked) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty() || masked.size() != a.pixels.size()) return 1;
    size_t differ = 0, seen = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        if (masked[i]) continue;
        ++seen;
        differ += a.pixels[i] != b.pixels[i];
    }
    return seen ? double(differ) / double(seen) : 0;
}

// The flags of a frame's sampled pixels that lie inside any of the rectangles (in the window's
// coordinates).
inline std::vector<bool> MaskOf(const Frame& frame, const std::vector<XRectangle>& areas) {
    std::vector<bool> masked(frame.pixels.size(), false);
    if (frame.columns <= 0) return masked;
    for (size_t i = 0; i < masked.size(); ++i) {
        int x = int(i % size_t(frame.columns)) * 4, y = int(i / size_t(frame.columns)) * 4;
        for (const XRectangle& r : areas)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) masked[i] = true;
    }
    return masked;
}

// The pictures one window showed, each kept from the moment it first appeared (a frame equal to
// the one before is not kept); a resize starts the list again.
struct Recording {
    Window window = None;
    XWindowAttributes attributes{};
    std::vector<Frame> frames;
};

// When the recording first showed its final picture, judged on the pixels outside `masked`
// (under 1 % of them differing from the final picture in every later frame).
inline Clock::time_point FirstOfFinal(const Recording& r, const std::vector<bool>& masked) {
    constexpr double kStill = 0.01;
    const Frame& last = r.frames.back();
    size_t first = r.frames.size() - 1;
    while (first > 0 && Difference(r.frames[first - 1], last, masked) < kStill) --first;
    return r.frames[first].at;
}

// Records the process's largest accepted window from now on until `ready` holds (asked every
// 50 ms until it does) and the whole picture has then stayed still (under 1 % changing) for
// settleMs; false when that did not come within limitMs.
template <class Accept, class Ready>
bool RecordUntilSettled(lobbyapp::LobbyDesktop& desktop, pid_t pid, Accept accept, Ready ready, Recording& r,
                        int settleMs = 1500, int limitMs = 60000) {
    auto end = Clock::now() + std::chrono::milliseconds(limitMs);
    std::optional<Clock::time_point> readyAt;
    Clock::time_point asked{};
    while (Clock::now() < end) {
        if (!readyAt && MsSince(asked, Clock::now()) >= 50) {
            asked = Clock::now();
            if (ready()) readyAt = asked;
        }
        XWindowAttributes a;
        Window w = LargestWindow(desktop, pid, a);
        Frame f;
        if (w != None && accept(a) && Grab(desktop.X(), a, f)) {
            if (w != r.window || (!r.frames.empty() && Difference(r.frames.back(), f) >= 1)) r.frames.clear();
            r.window = w;
            r.attributes = a;
            if (r.frames.empty() || r.frames.back().pixels != f.pixels) r.frames.push_back(std::move(f));
            std::vector<bool> none(r.frames.back().pixels.size(), false);
            Clock::time_point still = std::max(FirstOfFinal(r, none), readyAt.value_or(Clock::now()));
            if (readyAt && MsSince(still, Clock::now()) >= settleMs) return true;
        }
        poll(nullptr, 0, 5);
    }
    return false;
}

// The steady-clock moment of a wall-clock time in milliseconds since 1970 (a time the site recorded).
inline Clock::time_point SteadyOfWallMs(std::int64_t wallMs) {
    auto wallNow = std::chrono::system_clock::now();
    auto steadyNow = Clock::now();
    auto wallThen = std::chrono::system_clock::time_point(std::chrono::milliseconds(wallMs));
    return steadyNow - std::chrono::duration_cast<Clock::duration>(wallNow - wallThen);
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

// The rectangles, in the coordinates of the window `a` describes, of every window the page hosts
// started by pid show inside it (an embedded page and what it opened there).
inline std::vector<XRectangle> PageHostAreas(lobbyapp::LobbyDesktop& desktop, pid_t pid, const XWindowAttributes& a) {
    std::vector<XRectangle> areas;
    for (pid_t host : testsupport::ChildrenNamed(pid, "tlbrowser"))
        for (const auto& [w, r] : desktop.WindowsOf(host))
            if (r.x < a.x + a.width && r.y < a.y + a.height && r.x + r.width > a.x && r.y + r.height > a.y)
                areas.push_back(XRectangle{short(r.x - a.x), short(r.y - a.y), r.width, r.height});
    return areas;
}

}  // namespace whole
