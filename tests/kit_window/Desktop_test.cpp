/*
 * Checks window shape, minimising and layered pop-ups by what is really on the screen: a frameless
 * window with a blue panel goes to a fixed place, and single pixels are read back. Changes reach
 * the screen with a delay, so a test first waits for the pixel that must change and then reads the
 * one that must not. The clipboard test needs no window.
 */
#include <gtest/gtest.h>
#include "kit/ctrl/TopWindow.h"
#include "tests/kit_window/ExampleWindow.h"
#include "tests/support/XDisplay.h"

namespace kit {
namespace {

using test::Near;
using test::WaitFor;

TEST(KitDesktop, WindowShapeCutsThePaintedArea) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow win;
    win.FrameLess().SetRect(600, 20, 100, 100);
    ExampleWindow::Panel panel;
    win << panel.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(690, 110)), Color(0, 0, 200)); }));
    // The region is in window coordinates. Pixel 690 is column 90 of the window and gets cut off;
    // pixel 610 is column 10 and stays.
    win.SetWindowRegion({Rect(0, 0, 50, 100)});
    EXPECT_TRUE(WaitFor([&] { return !Near(x.ScreenPixel(Point(690, 110)), Color(0, 0, 200)); }));
    // One read is enough here: the wait above has already seen the cut take effect.
    EXPECT_TRUE(Near(x.ScreenPixel(Point(610, 110)), Color(0, 0, 200)));
    win.ClearWindowRegion();
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(690, 110)), Color(0, 0, 200)); }));
    win.Close();
}

TEST(KitDesktop, ClipboardRoundTripsUtf8Text) {
    SKIP_WITHOUT_DISPLAY();
    WriteClipboardText("游戏 lobby");
    EXPECT_EQ(ReadClipboardText(), "游戏 lobby");
}

TEST(KitDesktop, MinimizeWithoutWindowManagerHidesAndRestores) {
    SKIP_WITHOUT_DISPLAY();
    test::XDisplay x;
    TopWindow win;
    win.FrameLess().SetRect(600, 200, 80, 80);
    ExampleWindow::Panel panel;
    win << panel.SizePos();
    win.Open();
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(640, 240)), Color(0, 0, 200)); }));
    win.Minimize();
    // The state flips at once, while the pixels follow later and are polled.
    EXPECT_TRUE(win.IsMinimized());
    EXPECT_TRUE(WaitFor([&] { return !Near(x.ScreenPixel(Point(640, 240)), Color(0, 0, 200)); }));
    win.Overlap();
    EXPECT_FALSE(win.IsMinimized());
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(640, 240)), Color(0, 0, 200)); }));
    win.Close();
}

}  // namespace
}  // namespace kit

#include "kit/image/ImageBuffer.h"

namespace kit {
namespace {

// Without a compositing manager a layered pop-up keeps only its mostly opaque pixels.
TEST(KitDesktop, LayeredPopUpShowsItsOpaquePart) {
    SKIP_WITHOUT_DISPLAY();
    if (IsCompositedDesktop()) GTEST_SKIP() << "a compositor blends instead of cutting";
    test::XDisplay x;
    TopWindow under;
    under.FrameLess().SetRect(700, 300, 100, 100);
    ExampleWindow::Panel panel;  // blue
    under << panel.SizePos();
    under.Open();
    ASSERT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(750, 350)), Color(0, 0, 200)); }));

    ImageBuffer ib(Size(100, 100));
    // The left 50 columns are fully opaque yellow, the right 50 have an alpha of 40 out of 255.
    // Screen x 720 is column 20 and must turn yellow; x 780 is column 80 and must keep the blue of
    // the window below.
    for (int y = 0; y < 100; ++y)
        for (int xx = 0; xx < 100; ++xx) ib[y][xx] = xx < 50 ? ToRGBA(Color(255, 255, 0)) : ToRGBA(Color(255, 255, 0), 40);
    Image img(ib);
    Ctrl balloon;
    balloon.SetRect(700, 300, 100, 100);
    balloon.PopUpLayered(&under);
    balloon.UpdateLayered(img);
    EXPECT_TRUE(WaitFor([&] { return Near(x.ScreenPixel(Point(720, 350)), Color(255, 255, 0)); }));
    EXPECT_TRUE(Near(x.ScreenPixel(Point(780, 350)), Color(0, 0, 200)));
    // The pop-up goes before the window that owns it.
    balloon.Close();
    under.Close();
}

}  // namespace
}  // namespace kit
