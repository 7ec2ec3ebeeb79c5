#include "ctrls/lookframe/AFrame.h"
#include <gtest/gtest.h>
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"

using namespace ctrls;
using kit::test::At;
using kit::test::Hex;

TEST(AFrame, TakesItsWidthsFromTheMarginOrTheLook) {
    kit::Value image_look = kit::WithHotSpot(kit::CreateImage(kit::Size(10, 10), kit::Color(200, 0, 0)), 3, 3);
    struct Case { const char* name; kit::Value look; kit::Rect margin; kit::Size added; };
    const Case cases[] = {
        {"look margins", image_look, kit::Rect(-1, -1, -1, -1), kit::Size(6, 6)},
        {"set margin wins", image_look, kit::Rect(1, 2, 3, 4), kit::Size(4, 6)},
        {"empty look", kit::Value(), kit::Rect(-1, -1, -1, -1), kit::Size(0, 0)},
        {"empty look with a margin", kit::Value(), kit::Rect(4, 4, 4, 4), kit::Size(8, 8)},
        {"colour look", kit::Value(kit::Color(1, 2, 3)), kit::Rect(-1, -1, -1, -1), kit::Size(0, 0)},
    };
    for (const Case& c : cases) {
        AFrame f;
        f.look = c.look;
        f.margin = c.margin;
        kit::Size sz(0, 0);
        f.FrameAddSize(sz);
        EXPECT_EQ(sz, c.added) << c.name;
        kit::Rect r(0, 0, 50, 50);
        f.FrameLayout(r);
        EXPECT_EQ(r.Width(), 50 - c.added.cx) << c.name;
        EXPECT_EQ(r.Height(), 50 - c.added.cy) << c.name;
    }
}

TEST(AFrame, PaintsItsLookAroundTheView) {
    AFrame f;
    f.look = kit::Color(0, 0, 200);
    f.margin = kit::Rect(2, 2, 2, 2);
    kit::Ctrl c;
    c.SetFrame(f);
    kit::Image img = kit::test::PaintCtrl(c, kit::Size(20, 20));
    EXPECT_EQ(Hex(At(img, 1, 1)), "0000c8");
    EXPECT_EQ(c.GetSize(), kit::Size(16, 16));

    AFrame empty;
    empty.margin = kit::Rect(2, 2, 2, 2);
    kit::Ctrl d;
    d.SetFrame(empty);
    EXPECT_EQ(Hex(At(kit::test::PaintCtrl(d, kit::Size(20, 20)), 1, 1)), "ffffff") << "paints nothing";
    c.ClearFrames();
    d.ClearFrames();
}
