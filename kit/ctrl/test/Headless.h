/*
 * Lets tests drive windows without a real display and read back what a control received. Click and
 * Move find the headless window behind a control and send it mouse events, and a Recorder placed
 * in that window turns the calls it gets into text. Take hands over that text and empties the log,
 * so each check sees only the events since the last one.
 */
#pragma once
// Test helpers: a headless desktop and a control that records what it receives.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "kit/ctrl/TopWindow.h"
#include "kit/draw/Draw.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"

namespace kit::test {

inline void UseHeadless() { host::SetBackend(host::Backend::HEADLESS); }

inline host::HeadlessWindow& HostOf(Ctrl& top) {
    // The window must be open: a closed one has no headless window to find, and the result is
    // dereferenced at once.
    return *host::FindHeadlessWindow(top.GetHWND());
}

// The release follows 10 time units after the press and carries no button flag. Give a second
// click a much later time when it must not count as a double click.
inline void Click(Ctrl& top, Point p, std::uint32_t time = 1000, HostButton b = HOST_LEFT) {
    auto& h = HostOf(top);
    std::uint32_t flag = b == HOST_LEFT ? K_MOUSELEFT : K_MOUSERIGHT;
    h.SendMouse({HOST_DOWN, b, p, 0, flag, time});
    h.SendMouse({HOST_UP, b, p, 0, 0, time + 10});
}

inline void Move(Ctrl& top, Point p, std::uint32_t flags = 0) {
    HostOf(top).SendMouse({HOST_MOVE, HOST_NOBUTTON, p, 0, flags, 0});
}

// The logged events in order, joined with "; "; the log is left empty.
inline std::string TakeLog(std::vector<std::string>& log) {
    std::string s;
    for (auto& e : log) s += (s.empty() ? "" : "; ") + e;
    log.clear();
    return s;
}

// Records events as short words: "down 3,4", "enter", "focus", "key 65601" ...
class Recorder : public Ctrl {
public:
    explicit Recorder(std::string name = "", Color paper = Null) : name(std::move(name)), paper(paper) {}
    void Paint(Draw& w) override {
        if (!IsNull(paper)) w.DrawRect(GetSize(), paper);
    }
    // Logged before on_down runs, because the callback may start a nested loop whose events belong
    // after the press.
    void LeftDown(Point p, dword) override { Log("down " + P(p)); if (on_down) on_down(); }
    void LeftUp(Point p, dword) override { Log("up " + P(p)); }
    void LeftDouble(Point p, dword) override { Log("double " + P(p)); }
    void LeftDrag(Point p, dword) override { Log("drag " + P(p)); }
    void RightDown(Point p, dword) override { Log("rdown " + P(p)); }
    void MouseMove(Point p, dword) override { Log("move " + P(p)); }
    void MouseEnter(Point, dword) override { Log("enter"); }
    void MouseLeave() override { Log("leave"); }
    void MouseWheel(Point, int zdelta, dword) override { Log("wheel " + std::to_string(zdelta)); }
    bool Key(dword key, int) override {
        Log("key " + std::to_string(key));
        return accept_keys;
    }
    bool HotKey(dword key) override {
        // The default hotkey of 0 matches no key, so the base class decides.
        if (hotkey && key == hotkey) {
            Log("hotkey");
            return true;
        }
        return Ctrl::HotKey(key);
    }
    void GotFocus() override { Log("gotfocus"); }
    void LostFocus() override { Log("lostfocus"); }
    void ChildGotFocus() override { Log("childgot"); Ctrl::ChildGotFocus(); }
    void ChildLostFocus() override { Log("childlost"); Ctrl::ChildLostFocus(); }
    void ChildMouseEvent(Ctrl* child, int event, Point p, int zdelta, dword keyflags) override {
        // Only left presses are logged, but every child event still goes on to the base class.
        if (event == LEFTDOWN) Log("childdown");
        Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
    }
    void Layout() override { ++layouts; }
    void State(int reason) override { states.push_back(reason); }

    std::string Take() { return TakeLog(log); }
    // The shared log gets the same prefixed word, so the order of events across several recorders
    // can be checked. It isn't owned and must outlive its use here.
    void Log(const std::string& e) { log.push_back(name.empty() ? e : name + ":" + e); if (shared) shared->push_back(log.back()); }
    static std::string P(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

    std::string name;
    Color paper;
    std::vector<std::string> log;
    std::vector<std::string>* shared = nullptr;
    std::vector<int> states;
    std::function<void()> on_down;
    dword hotkey = 0;
    bool accept_keys = false;
    int layouts = 0;
};

}  // namespace kit::test
