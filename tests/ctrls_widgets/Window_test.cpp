// The gallery and the pop-ups on a real display, with and without a compositing manager.
#include <signal.h>
#include <spawn.h>
#include <gtest/gtest.h>
#include "ctrls/animation/Animator.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"
#include "tests/ctrls_widgets/WidgetsWindow.h"
#include "tests/support/XDisplay.h"
#include "tests/support/ChildProcess.h"

// Handed to posix_spawnp, so the child runs with the test's own environment, including the DISPLAY
// it has to serve.
extern char** environ;

namespace ctrls::gallery {
namespace {

using kit::test::WaitFor;

// Compares channel by channel, limits included: with a tolerance of 12, 120 matches 132 but not
// 133. A null first colour matches nothing.
bool Near(kit::Color a, kit::Color b, int tol = 12) {
    return !kit::IsNull(a) && std::abs(a.GetR() - b.GetR()) <= tol && std::abs(a.GetG() - b.GetG()) <= tol &&
           std::abs(a.GetB() - b.GetB()) <= tol;
}

// A compositing manager for the display while it lives; Running() is false where none can run.
class Compositor {
public:
    Compositor() {
        const char* argv[] = {"xcompmgr", nullptr};
        // posix_spawnp reports failure by its return value and leaves pid unspecified then, so pid
        // goes back to -1, which the destructor tests.
        if (posix_spawnp(&pid, "xcompmgr", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid = -1;
        // A started process is not yet a compositor: it counts as running only once the desktop
        // reports compositing within the wait.
        running = pid > 0 && WaitFor([] { return kit::IsCompositedDesktop(); }, 5000);
    }
    // Ends and reaps the child even if it never took over the desktop, then waits until
    // compositing is reported gone, so that the next test does not begin in a half-changed state.
    ~Compositor() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        testsupport::WaitChild(pid, 5000);
        WaitFor([] { return !kit::IsCompositedDesktop(); }, 5000);
    }
    bool Running() const { return running; }

private:
    pid_t pid = -1;
    bool running = false;
};

// The gallery, open and painted, at a fixed place.
struct Gallery {
    // Declared before win, so it is built first and destroyed last, after the window.
    kit::test::XDisplay x;
    WidgetsWindow win;
    Gallery() {
        win.FrameLess();
        win.SetRect(100, 100, 640, 430);
        win.Open();
    }
    ~Gallery() { win.Close(); }
    kit::Color At(kit::Point window_point) const { return x.ScreenPixel(win.GetScreenRect().TopLeft() + window_point); }
    // Point (5, 5) lies above and left of the widgets, so it shows the plain background that Paint
    // draws.
    bool Painted() { return WaitFor([&] { return Near(At(kit::Point(5, 5)), kit::Color(246, 246, 250)); }); }
};

// A balloon style whose background has transparent corners and a half-transparent middle row.
const BalloonCtrl::Style& CornerStyle() {
    static BalloonCtrl::Style s = [] {
        BalloonCtrl::Style st = BalloonCtrl::StyleDefault();
        kit::ImageBuffer b(20, 20);
        // The transparent block covers x and y from 0 to 3, which includes the point (1, 1) that
        // the corner test reads.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                b[y][x] = x < 4 && y < 4 ? kit::RGBA{} : kit::ToRGBA(kit::Color(250, 230, 150));
        st.bg = kit::WithHotSpot(kit::Image(b), 5, 5);
        st.text_color = kit::Color(250, 230, 150);   // the text vanishes into the background
        return st;
    }();
    return s;
}

TEST(WidgetGallery, ShowsItsWidgets) {
    SKIP_WITHOUT_DISPLAY();
    Gallery g;
    ASSERT_TRUE(g.Painted());
    kit::Rect b = g.win.fade_button.GetRect();
    // Look 0 of the button runs from 210 down to 180 in blue, so a limit of 150 holds at any
    // height.
    EXPECT_TRUE(WaitFor([&] { return g.At(b.CenterPoint() + kit::Point(30, 0)).GetB() > 150; })) << "the blue button";
    EXPECT_GT(GetAnimatorCount(), 0) << "the progress bar runs";
}

TEST(WidgetGallery, BalloonCutsItsCornersWithoutACompositorAndClosesOnAClickElsewhere) {
    SKIP_WITHOUT_DISPLAY();
    if (kit::IsCompositedDesktop()) GTEST_SKIP() << "a compositing manager runs";
    Gallery g;
    ASSERT_TRUE(g.Painted());
    g.win.balloon.SetStyle(&CornerStyle());
    g.win.ShowBalloon();
    // Kept in a variable because the same screen point is read again after the balloon has closed.
    kit::Rect r = g.win.balloon.GetScreenRect();
    EXPECT_EQ(r.top, g.win.balloon_button.GetScreenRect().bottom + 2);
    ASSERT_TRUE(WaitFor([&] { return Near(g.x.ScreenPixel(r.CenterPoint()), kit::Color(250, 230, 150)); }));
    EXPECT_TRUE(Near(g.x.ScreenPixel(r.TopLeft() + kit::Point(1, 1)), kit::Color(246, 246, 250))) << "corner cut";
    // An empty spot of the gallery, outside the balloon and clear of the widgets.
    g.x.Click(g.win.GetScreenRect().TopLeft() + kit::Point(600, 20));
    EXPECT_TRUE(WaitFor([&] { return !g.win.balloon.IsOpen(); }));
    EXPECT_TRUE(WaitFor([&] { return Near(g.x.ScreenPixel(r.CenterPoint()), kit::Color(246, 246, 250)); }));
}

TEST(WidgetGallery, FadeShowsAtFullStrengthWithoutACompositor) {
    SKIP_WITHOUT_DISPLAY();
    if (kit::IsCompositedDesktop()) GTEST_SKIP() << "a compositing manager runs";
    Gallery g;
    ASSERT_TRUE(g.Painted());
    // The Ptr turns null when the control is destroyed, so the last check can wait for that
    // without touching a dead object.
    kit::Ptr<kit::Ctrl> fade = g.win.ShowFade();
    kit::Point p = fade->GetScreenRect().TopLeft() + kit::Point(5, 5);   // the portrait's ground
    EXPECT_TRUE(WaitFor([&] { return Near(g.x.ScreenPixel(p), kit::Color(120, 170, 230)); }, 3000));
    EXPECT_TRUE(WaitFor([&] { return !fade; }, 5000)) << "gone when done";
}

TEST(WidgetGallery, WithACompositorBalloonsAndFadesBlend) {
    SKIP_WITHOUT_DISPLAY();
    Gallery g;
    ASSERT_TRUE(g.Painted());
    // Started with the gallery already open, so Painted is asked again once the compositor has
    // taken over the screen. Being declared after g, it is also shut down before the window
    // closes.
    Compositor c;
    if (!c.Running()) GTEST_SKIP() << "no compositing manager could be started";
    ASSERT_TRUE(g.Painted());

    static BalloonCtrl::Style half = [] {
        BalloonCtrl::Style st = BalloonCtrl::StyleDefault();
        // Alpha 128 lets 127/255 of the window through: red 128 + 122.5, green 246 * 127 / 255 =
        // 122.5 and blue 250 * 127 / 255 = 124.5, which is the colour expected below.
        st.bg = kit::CreateImage(kit::Size(4, 4), kit::ToRGBA(kit::Color(255, 0, 0), 128));
        st.text_color = kit::Null;
        return st;
    }();
    g.win.balloon.SetStyle(&half);
    g.win.ShowBalloon();
    kit::Rect r = g.win.balloon.GetScreenRect();
    // Half red over the window's near-white.
    EXPECT_TRUE(WaitFor([&] { return Near(g.x.ScreenPixel(r.CenterPoint()), kit::Color(250, 123, 125), 16); }));
    g.win.balloon.Close();

    kit::Ptr<kit::Ctrl> fade = g.win.ShowFade();
    kit::Point p = fade->GetScreenRect().TopLeft() + kit::Point(5, 5);
    // At its hold the picture shows at 230 of 255 over the window.
    kit::Color held(120 + (246 - 120) * 25 / 255, 170 + (246 - 170) * 25 / 255, 230 + (250 - 230) * 25 / 255);
    // held comes to (132, 177, 231). The tolerance must stay under 12: the unblended ground has
    // red 120, and the default of 12 would accept it as well.
    EXPECT_TRUE(WaitFor([&] { return Near(g.x.ScreenPixel(p), held, 8); }, 3000)) << "blended by the window's opacity";
    EXPECT_TRUE(WaitFor([&] { return !fade; }, 5000));
}

}  // namespace
}  // namespace ctrls::gallery
