#include "kit/ctrls/ToolTip.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/Button.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/draw/TextUtil.h"

using namespace kit;
using namespace kit::test;

TEST(ToolTip, SizeIsTextPlusMarginsAndWraps) {
    static ToolTip::Style st = ToolTip::StyleDefault();
    st.margin = Rect(5, 6, 7, 8);
    ToolTip t;
    t.SetStyle(st).Set("a few words that wrap");
    Size one = GetTLTextSize(t.Get(), st.font);
    EXPECT_EQ(t.GetMinSize(), Size(one.cx + 12, one.cy + 14));
    EXPECT_GT(t.GetSizeFor(60).cy, one.cy + 14);
}

TEST(ToolTip, AppearsAfterThePointerRestsAndPaintsFromTheTipStyle) {
    static ToolTip::Style st = ToolTip::StyleDefault();
    st.bg = Probe(0);
    st.text_color = Probe(1);
    ToolTip::SetTipStyle(st);
    dword now = 1000;
    SetTimeCallbackClock([&] { return now; });
    Window w;
    Button b, plain;
    b.Tip("hello tip");
    w.win << b.SetRect(10, 10, 60, 20) << plain.SetRect(100, 10, 60, 20);
    w.Open();
    auto tick = [&](int ms) {
        now += ms;
        ProcessTimeCallbacks();
    };
    w.Move(Point(20, 20));
    tick(100);
    tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "not yet";
    for (int i = 0; i < 6; ++i) tick(100);
    ToolTip* tip = ToolTip::GetOpen();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Get(), "hello tip");
    Image img = host::FindHeadlessWindow(tip->GetHWND())->Render();
    EXPECT_EQ(Hex(At(img, 1, 1)), Hex(Probe(0)));
    w.Move(Point(120, 20));
    tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "closed on leaving";
    for (int i = 0; i < 10; ++i) tick(100);
    EXPECT_EQ(ToolTip::GetOpen(), nullptr) << "no tip: nothing shows";
    SetTimeCallbackClock(nullptr);
    ToolTip::SetTipStyle(ToolTip::StyleDefault());
}
