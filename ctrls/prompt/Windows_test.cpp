#include <gtest/gtest.h>
#include "ctrls/prompt/AboutWnd.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/ImageOps.h"
#include "kit/richtext/RichText.h"
#include "skin/loader/ImageLists.h"

using namespace kit;

TEST(UpdatePromptWnd, HeightStaysWithinItsLimits) {
    struct Case { int text, window; } cases[] = {{0, 50}, {9, 50}, {10, 50}, {11, 51}, {300, 340}, {460, 500}, {5000, 500}};
    for (auto c : cases) EXPECT_EQ(lobby::UpdatePromptWnd::HeightFor(c.text), c.window) << c.text;
    host::SetBackend(host::Backend::HEADLESS);
    lobby::UpdatePromptWnd w("[+75 a note]&", "2.3");
    EXPECT_EQ(w.GetRect().Width(), 345);
    EXPECT_EQ(w.GetStdSize(), Size(345, w.height));
    EXPECT_GE(w.height, 50);
    EXPECT_LE(w.height, 500);
    EXPECT_TRUE(w.IsTopMost());
    EXPECT_FALSE(w.IsSizeable());
    // Sized to the text as it is shown: three short lines make a short window.
    lobby::UpdatePromptWnd three("[+75 one]&[+75 two]&[+75 three]&", "2.3");
    int shown = three.text.Get().GetHeight(GetRichTextStdScreenZoom(), 345 - 15);
    EXPECT_EQ(three.height, shown + 40);
    EXPECT_LT(three.height, 200);
}

TEST(UpdatePromptWnd, ClosesItselfAfter40SecondsAndTakesItsTimerAlong) {
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    host::SetBackend(host::Backend::HEADLESS);
    ProcessTimeCallbacks();  // what earlier tests left due (a tool tip's watch ends itself)
    int before = GetTimeCallbackCount();
    {
        lobby::UpdatePromptWnd w("", "2.3");
        w.Open();
        now += 39999;
        ProcessTimeCallbacks();
        EXPECT_TRUE(w.IsOpen());
        now += 1;
        ProcessTimeCallbacks();
        EXPECT_FALSE(w.IsOpen());
    }
    {
        lobby::UpdatePromptWnd early("", "2.3");
    }
    EXPECT_EQ(GetTimeCallbackCount(), before);
    SetTimeCallbackClock(nullptr);
}

TEST(AboutWnd, LogoAtThreeQuartersCentredAndOkRunsTheCloseInForce) {
    skin::SetPictureSource([](const char* list, int) {
        return std::string(list) == "AppImgs" ? CreateImage(Size(100, 60), Color(200, 0, 0)) : Image();
    });
    host::SetBackend(host::Backend::HEADLESS);
    lobby::AboutWnd w;
    EXPECT_EQ(w.GetRect().GetSize(), Size(264, 152));
    EXPECT_EQ(w.image.GetRect(), RectC((264 - 75) / 2, (152 - 45) / 2, 75, 45));
    EXPECT_EQ(w.image.GetImage().GetSize(), Size(75, 45));
    EXPECT_EQ(w.version.GetText(), "2.3");
    EXPECT_EQ(w.GetCaption(), "澜星游戏大厅");
    EXPECT_EQ(w.GetTitle(), "关于");
    w.SetRect(0, 0, 400, 300);
    EXPECT_EQ(w.image.GetRect(), RectC(94, 53, 75, 45)) << "a later size does not move the logo";
    int closes = 0;
    w.WhenClose << [&] { ++closes; };   // chained by the owner after construction
    w.Open();
    EXPECT_EQ(Ctrl::GetFocusCtrl(), &w.ok);
    w.ok.PseudoPush();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.IsOpen());
    skin::SetPictureSource(nullptr);
}

// The version label overlaps the OK button: a click on the overlap closes the window, and the
// caption has no minimise box.
TEST(AboutWnd, OkTakesClicksUnderTheVersionLabelAndNoMinimiseBox) {
    host::SetBackend(host::Backend::HEADLESS);
    lobby::AboutWnd w;
    int closes = 0;
    w.WhenClose << [&] { ++closes; };
    w.Open();
    ASSERT_TRUE(w.version.GetRect().Intersects(w.ok.GetRect()));
    kit::Point p(223, w.ok.GetRect().CenterPoint().y);
    ASSERT_TRUE(w.version.GetRect().Contains(p) && w.ok.GetRect().Contains(p));
    host::HeadlessWindow& h = *host::FindHeadlessWindow(w.GetHWND());
    h.SendMouse({HOST_MOVE, HOST_NOBUTTON, p, 0, 0, 1000});
    h.SendMouse({HOST_DOWN, HOST_LEFT, p, 0, K_MOUSELEFT, 1000});
    h.SendMouse({HOST_UP, HOST_LEFT, p, 0, 0, 1010});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.minbox.IsShown());
    EXPECT_TRUE(w.closebox.IsShown());
}
