#include "ctrls/balloon/BalloonCtrl.h"
#include <gtest/gtest.h>
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/TextUtil.h"
#include "kit/image/ImageBuffer.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;

TEST(BalloonCtrl, SizeIsTheTextPlusTheMargins) {
    BalloonCtrl b;
    b.text = "Two lines\nof balloon text";
    kit::Size t = kit::GetTLTextSize(b.text, BalloonCtrl::StyleDefault().font);
    EXPECT_EQ(b.GetMinSize(), kit::Size(t.cx + 8, t.cy + 8));
    b.text = "中文提示";
    EXPECT_GT(b.GetMinSize().cx, 8 + 3 * 8) << "CJK text is measured too";
}

TEST(BalloonCtrl, StaysInsideTheWorkArea) {
    kit::Rect a(0, 20, 1000, 700);
    kit::Size s(108, 24);
    struct Case { kit::Point p, want; };
    const Case cases[] = {
        {{100, 100}, {100, 100}},
        {{950, 100}, {892, 100}},      // ends at the right edge
        {{100, 5}, {100, 20}},         // above the top: moved down
        {{995, 690}, {892, 676}},
        {{-50, -50}, {0, 20}},
    };
    for (const Case& c : cases) EXPECT_EQ(BalloonCtrl::Place(a, c.p, s), c.want) << c.p.x << "," << c.p.y;
    EXPECT_EQ(BalloonCtrl::Place(kit::Rect(0, 0, 50, 50), kit::Point(10, 10), s), kit::Point(0, 10)) << "too wide";
}

TEST(BalloonCtrl, TransparentPartsOfTheBackgroundStayTransparent) {
    static BalloonCtrl::Style st = [] {
        BalloonCtrl::Style s = BalloonCtrl::StyleDefault();
        kit::ImageBuffer b(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) b[y][x] = x < 3 && y < 3 ? kit::RGBA{} : kit::ToRGBA(kit::Color(250, 240, 200));
        s.bg = kit::WithHotSpot(kit::Image(b), 4, 4);
        return s;
    }();
    BalloonCtrl b;
    b.SetStyle(&st);
    b.text = "hi";
    b.SetRect(kit::Rect(b.GetMinSize()));
    kit::Image img = b.RenderLayered();
    EXPECT_EQ(img[0][0].a, 0) << "a rounded corner";
    EXPECT_EQ(img[img.GetHeight() / 2][1].a, 255) << "opaque background";
}

TEST(BalloonCtrl, PopsUpOverItsOwnerAndClosesWhenTheFocusGoes) {
    kit::test::Window w;
    kit::Ctrl field;
    field.WantFocus();
    w.win << field.SetRect(0, 0, 50, 20);
    w.Open();
    BalloonCtrl b;
    b.text = "Hello";
    b.PopUp(&field, 5000, -40);
    ASSERT_TRUE(b.IsOpen());
    kit::Rect wa = kit::GetWorkArea();
    EXPECT_EQ(b.GetRect().right, wa.right);
    EXPECT_EQ(b.GetRect().top, wa.top);
    EXPECT_EQ(b.GetOwner(), &w.win);
    auto& host = *kit::host::FindHeadlessWindow(b.GetHWND());
    ASSERT_TRUE(host.layered_image);
    EXPECT_EQ(host.layered_image->GetSize(), b.GetMinSize());
    EXPECT_TRUE(b.HasFocus());
    field.SetFocus();
    EXPECT_FALSE(b.IsOpen());

    b.PopUp(&field, 100, 100);
    ASSERT_TRUE(b.IsOpen());
    w.Click(kit::Point(150, 150));   // a press anywhere else in the program
    kit::ProcessTimeCallbacks();
    EXPECT_FALSE(b.IsOpen());
}
