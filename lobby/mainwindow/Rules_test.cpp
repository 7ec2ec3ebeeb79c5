// The pure rules of the main window: where its windows open, and how it reads its pages' reports.
#include <gtest/gtest.h>

#include "lobby/mainwindow/TabReports.h"
#include "lobby/mainwindow/WindowPlacement.h"

namespace lobby {
namespace {

using kit::Rect;
using kit::RectC;
using kit::Size;

TEST(WindowPlacement, MainWindowFromTheStoredRectangle) {
    struct Case {
        Rect stored;
        Size screen;
        MainWindowPlacement::Kind kind;
        Rect rect;
    } cases[] = {
        {Rect(0, 0, 1025, 720), Size(1920, 1080), MainWindowPlacement::CENTER, RectC(0, 0, 1025, 720)},
        {RectC(100, 50, 1200, 800), Size(1920, 1080), MainWindowPlacement::SET, RectC(100, 50, 1200, 800)},
        {RectC(100, 50, 1200, 800), Size(1024, 768), MainWindowPlacement::KEEP, Rect()},
        {RectC(-5, 10, 800, 600), Size(1920, 1080), MainWindowPlacement::KEEP, Rect()},
        {RectC(10, 0, 800, 600), Size(1920, 1080), MainWindowPlacement::KEEP, Rect()},
        {RectC(0, 0, 900, 600), Size(1920, 1080), MainWindowPlacement::CENTER, RectC(0, 0, 900, 600)},
    };
    for (const Case& c : cases) {
        MainWindowPlacement p = PlaceMainWindow(c.stored, c.screen);
        EXPECT_EQ(p.kind, c.kind) << c.stored.left << "," << c.stored.top;
        if (p.kind != MainWindowPlacement::KEEP) {
            EXPECT_EQ(p.rect, c.rect);
        }
    }
}

TEST(WindowPlacement, WindowsStayInTheWorkArea) {
    Rect area(0, 30, 1920, 1080);
    struct Case {
        Rect in, out;
    } cases[] = {
        {RectC(100, 50, 800, 600), RectC(100, 50, 800, 600)},
        {RectC(1800, 50, 1200, 800), RectC(720, 50, 1200, 800)},
        {RectC(-300, 0, 835, 720), RectC(0, 30, 835, 720)},
        {RectC(10, 10, 3000, 2000), RectC(0, 30, 1920, 1050)},
    };
    for (const Case& c : cases) EXPECT_EQ(KeepInWorkArea(c.in, area), c.out) << c.in.left << "," << c.in.top;
    EXPECT_EQ(CentreIn(Size(800, 600), Rect(0, 0, 1024, 768)), RectC(112, 84, 800, 600));
}

TEST(WindowPlacement, PoppedOutTabGeometry) {
    Rect area(0, 0, 1024, 768);
    struct Case {
        int x, y, cx, cy;
        bool used;
    } cases[] = {
        {0, 0, 0, 0, false},        {10, 20, 835, 720, true}, {10, 20, 1024, 768, false},
        {10, 20, 1024, 500, true},  {10, 20, -5, 500, false}, {0, 0, 2000, 2000, false},
    };
    for (const Case& c : cases) {
        Rect out;
        EXPECT_EQ(UseStoredTabGeometry(c.x, c.y, c.cx, c.cy, area, out), c.used) << c.cx << "x" << c.cy;
        if (c.used) {
            EXPECT_EQ(out, RectC(c.x, c.y, c.cx, c.cy));
        }
    }
}

TEST(TabReports, NewWindowKindsAndSessionErrors) {
    struct Kind {
        std::uint32_t flags;
        int kind;
    } kinds[] = {{2137, 3}, {2138, 0}, {6, 0}, {2136, 1}, {2139, 1}, {0, 1}};
    for (const Kind& k : kinds) EXPECT_EQ(NewWindowKind(k.flags), k.kind) << k.flags;

    struct Status {
        int status;
        bool session;
    } statuses[] = {
        {400, true},  {404, true},  {505, true},
        {399, false}, {506, false}, {0, false},
        {int(0x800C0005u), true}, {int(0x800C0002u), true}, {int(0x800C0400u), true},
        {int(0x800C0001u), false}, {int(0x800C0401u), false}, {-1, false},
    };
    for (const Status& s : statuses) EXPECT_EQ(IsSessionError(s.status), s.session) << s.status;
}

}  // namespace
}  // namespace lobby
