#include "kit/ctrls/SplitterFrame.h"
#include "kit/ctrls/StaticText.h"
#include "kit/ctrls/test/Paint.h"

using namespace kit;
using namespace kit::test;

TEST(SplitterFrame, BarPaintsPerStateAndDraggingResizesTheSide) {
    static SplitterFrame::Style st;
    for (int i = 0; i < 4; ++i) st.look[i] = Probe(i);
    Window w;
    StaticRect side, main;
    SplitterFrame sf;
    sf.SetStyle(st).Set(side, 50, SplitterFrame::LEFT);
    main.AddFrame(sf);
    w.win << main.SetRect(0, 0, 200, 100);
    w.Open();
    EXPECT_EQ(side.GetRect(), Rect(0, 0, 50, 100));
    EXPECT_EQ(main.GetSize(), Size(146, 100));
    EXPECT_EQ(Hex(At(w.Render(), 52, 50)), Hex(Probe(0)));
    w.Move(Point(52, 50));
    EXPECT_EQ(Hex(At(w.Render(), 52, 50)), Hex(Probe(1)));
    w.Down(Point(52, 50));
    EXPECT_EQ(Hex(At(w.Render(), 52, 50)), Hex(Probe(2)));
    w.Drag(Point(72, 50));
    w.Up(Point(72, 50));
    EXPECT_EQ(sf.GetSize(), 70);
    EXPECT_EQ(side.GetRect(), Rect(0, 0, 70, 100));
    sf.SizeMin(30).SetSize(5);
    EXPECT_EQ(sf.GetSize(), 30);
    main.RemoveFrame(sf);
    EXPECT_EQ(side.GetParent(), nullptr);
}
