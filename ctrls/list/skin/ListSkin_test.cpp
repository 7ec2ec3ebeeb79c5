#include <gtest/gtest.h>
#include "ctrls/list/skin/ListSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

TEST(ListSkin, LayoutOptionsInTheirOrder) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    qvbase::DataLoader l;
    skin::test::LoadText(l, R"(
both { LineMode invoke CellSize "[16,16]" }
line { LineMode invoke }
notline { LineMode true }
all { AutoMakeVisible true EmptyEndPage true CellSize "[30,40]" CellSpace "[3,4]" }
)");
    struct Case {
        const char* path;
        bool result;
        kit::Size cell;
    } cases[] = {
        {"both", true, kit::Size(16, 16)},
        {"line", true, kit::Size(0, 0)},
        {"notline", false, kit::Size(50, 50)},
    };
    for (const Case& c : cases) {
        ctrls::ListView v;
        v.CellSize(kit::Size(50, 50));
        EXPECT_EQ(l.Load(c.path, v), c.result) << c.path;
        EXPECT_EQ(v.GetCellSize(), c.cell) << c.path;
    }
    ctrls::ListView v;
    ASSERT_TRUE(l.Load("all", v));
    EXPECT_TRUE(v.IsAutoMakeVisible());
    EXPECT_TRUE(v.IsEmptyEndPage());
    EXPECT_EQ(v.GetCellSize(), kit::Size(30, 40));
    EXPECT_EQ(v.GetCellSpace(), kit::Size(3, 4));
}

}  // namespace
