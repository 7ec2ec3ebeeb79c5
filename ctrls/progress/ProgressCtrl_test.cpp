#include "ctrls/progress/ProgressCtrl.h"
#include <gtest/gtest.h>
#include "kit/ctrls/test/Paint.h"

using namespace ctrls;
using kit::test::At;
using kit::test::Hex;

TEST(ProgressCtrl, BlockFollowsPositionOverTotal) {
    struct Case { int cx, pos, total, want; };
    for (Case c : {Case{200, 1, 3, 66}, Case{200, 0, 0, 0}, Case{200, 3, 3, 200}, Case{200, 5, 3, 200},
                   Case{200, -2, 3, 0}, Case{200, 1, 0, 200}, Case{200, 1, -4, 0}, Case{0, 1, 1, 0},
                   Case{400, 10000000, 20000000, 200}, Case{400, 2000000000, 1, 400},
                   Case{400, -2000000000, 1, 0}})
        EXPECT_EQ(ProgressCtrl::BlockWidth(c.cx, c.pos, c.total), c.want) << c.pos << "/" << c.total;
}

TEST(ProgressCtrl, PaintsBackgroundThenBlockFromItsStyle) {
    static ProgressCtrl::Style st = [] {
        ProgressCtrl::Style s = ProgressCtrl::StyleDefault();
        s.bg = kit::Color(10, 200, 10);
        return s;
    }();
    ProgressCtrl p;
    p.SetStyle(&st);
    p.pos = 1;
    p.total = 3;
    kit::Image img = kit::test::PaintCtrl(p, kit::Size(200, 10));
    EXPECT_EQ(Hex(At(img, 65, 5)), "000080");
    EXPECT_EQ(Hex(At(img, 66, 5)), "0ac80a");
    EXPECT_EQ(p.GetStyle(), &st);
    p.pos = 9;   // beyond the total: the whole bar, nothing past it
    img = kit::test::PaintCtrl(p, kit::Size(200, 10));
    EXPECT_EQ(Hex(At(img, 199, 5)), "000080");
}
