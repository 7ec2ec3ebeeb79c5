#pragma once
// Test helpers: paint a control off-screen and read pixels back; a headless window to host
// controls that need the pointer or the focus.
#include <gtest/gtest.h>
#include "kit/ctrl/TopWindow.h"
#include "kit/draw/ImageDraw.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/RGBA.h"

namespace kit::test {

inline Image PaintCtrl(Ctrl& c, Size sz) {
    c.SetRect(0, 0, sz.cx, sz.cy);
    ImageDraw iw(sz);
    iw.DrawRect(0, 0, sz.cx, sz.cy, White());
    c.DrawCtrl(iw, 0, 0);
    return iw;
}

inline Color At(const Image& img, int x, int y) {
    RGBA p = img[y][x];
    return p.a ? Color(p.r * 255 / p.a, p.g * 255 / p.a, p.b * 255 / p.a) : Color(Null);
}

inline std::string Hex(Color c) {
    if (IsNull(c)) return "null";
    char b[16];
    snprintf(b, sizeof b, "%02x%02x%02x", c.GetR(), c.GetG(), c.GetB());
    return b;
}

// Distinct solid colours for the looks of a style under test.
inline Color Probe(int i) {
    static const Color c[] = {Color(200, 10, 10), Color(10, 200, 10), Color(10, 10, 200), Color(200, 200, 10),
                              Color(10, 200, 200), Color(200, 10, 200), Color(120, 60, 30), Color(30, 60, 120)};
    return c[i % 8];
}

// A headless top window holding controls; input is replayed through its host.
struct Window {
    TopWindow win;
    explicit Window(Size sz = Size(300, 200)) {
        host::SetBackend(host::Backend::HEADLESS);
        win.SetRect(0, 0, sz.cx, sz.cy);
    }
    void Open() { win.Open(); }
    host::HeadlessWindow& Host() { return *host::FindHeadlessWindow(win.GetHWND()); }
    void Move(Point p, std::uint32_t flags = 0) { Host().SendMouse({HOST_MOVE, HOST_NOBUTTON, p, 0, flags, 0}); }
    void Down(Point p, std::uint32_t t = 1000) { Host().SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, t}); }
    void Up(Point p, std::uint32_t t = 1010) { Host().SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, t}); }
    void Click(Point p, std::uint32_t t = 1000) { Down(p, t); Up(p, t + 10); }
    void Drag(Point p) { Host().SendMouse({HOST_MOVE, HOST_NOBUTTON, p, 0, K_MOUSELEFT, 0}); }
    void Wheel(Point p, int z) { Host().SendMouse({HOST_WHEEL, HOST_NOBUTTON, p, z, 0, 0}); }
    bool Key(std::uint32_t k) { return Host().SendKey(k); }
    Image Render() { return Host().Render(true); }
};

}  // namespace kit::test
