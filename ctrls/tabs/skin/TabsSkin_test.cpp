#include <gtest/gtest.h>
#include "ctrls/tabs/skin/TabsSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;
using Direction = ctrls::TabsCtrl::LayoutDirection;

TEST(TabsSkin, EveryKeyOfTheTabAndPagingStyles) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "ctrls/tabs/skin/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<ctrls::TabsCtrl::Style>(l, "TabsStyle");
    skin::test::ExpectEveryFieldRead<ctrls::PagingCtrl::Style>(l, "PagingStyle");
}

TEST(TabsSkin, DirectionWords) {
    DataLoader l;
    skin::test::LoadText(l, R"(
left left
top top
right right
bottom bottom
upper Left
blank " left"
center center
X bottom
ref "@X"
LayoutDirection right
)");
    struct Case {
        const char* path;
        bool ok;
        Direction dir;
    } cases[] = {
        {"left", true, ctrls::TabsCtrl::LEFT},   {"top", true, ctrls::TabsCtrl::TOP},
        {"right", true, ctrls::TabsCtrl::RIGHT}, {"bottom", true, ctrls::TabsCtrl::BOTTOM},
        {"upper", false, ctrls::TabsCtrl::TOP},  {"blank", false, ctrls::TabsCtrl::TOP},
        {"center", false, ctrls::TabsCtrl::TOP}, {"ref", true, ctrls::TabsCtrl::BOTTOM},
        {"", true, ctrls::TabsCtrl::RIGHT},
    };
    for (const Case& c : cases) {
        Direction d = ctrls::TabsCtrl::TOP;
        EXPECT_EQ(l.Load(c.path, d), c.ok) << c.path;
        EXPECT_EQ(d, c.dir) << c.path;
    }
}

TEST(TabsSkin, StripsShareTheirRecordWithWholeButtonStyles) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    DataLoader l;
    skin::test::LoadText(l, R"(
TabsCtrl { tabs_height 33 view_margin "[1,1,1,1]" }
config_tabs @TabsCtrl
{ dir left view_margin 0 normal { look1 "#405060" } }
pages { tabsize 20 }
)");
    ctrls::TabsCtrl a, b;
    ASSERT_TRUE(l.Load("config_tabs", a));
    ASSERT_TRUE(l.Load("config_tabs", b));
    const ctrls::TabsCtrl::Style* s = a.GetStyle();
    ASSERT_EQ(s, l.Find<ctrls::TabsCtrl::Style>("config_tabs"));
    EXPECT_EQ(b.GetStyle(), s);
    EXPECT_EQ(s->dir, ctrls::TabsCtrl::LEFT);
    EXPECT_EQ(s->tabs_height, 33);
    EXPECT_EQ(s->view_margin, kit::Rect(1, 1, 1, 1));  // "0" is no rectangle: the inherited one stays
    EXPECT_EQ(s->normal.look[1], kit::Value(kit::Color(0x40, 0x50, 0x60)));
    EXPECT_EQ(s->normal.look[0], kit::Button::StyleNormal().look[0]);
    EXPECT_EQ(s->normal.textcolor[0], kit::Button::StyleNormal().textcolor[0]);

    ctrls::PagingCtrl p;
    ASSERT_TRUE(l.Load("pages", p));
    EXPECT_EQ(p.GetStyle()->tabsize, 20);
}

}  // namespace
