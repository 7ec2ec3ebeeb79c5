#include <gtest/gtest.h>
#include <sstream>
#include "ctrls/ncwindow/skin/NcWindowSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;
using FrameStyle = ctrls::NcCtrlBase::Style;
using Logc = kit::Ctrl::Logc;

void LoadSkin(const std::string& text) {
    std::istringstream in(text);
    ASSERT_TRUE(skin::GetSkinLoader()->LoadStream(in));
    skin::ResetLoadedValues();
}

TEST(NcWindowSkin, EveryKeyOfTheFrameStyle) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "ctrls/ncwindow/skin/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<FrameStyle>(l, "FrameStyle");
}

TEST(NcWindowSkin, PartialFrameStyles) {
    DataLoader l;
    skin::test::LoadText(l, R"(
nc { has_nc false }
oddborders { borders 0 }
bold { font { Bold true height 30 } }
Style { displaytype 4 }
)");
    skin::test::ExpectOnlyKeyChanges<FrameStyle>(l, "nc", ".has_nc");
    FrameStyle s = ctrls::NcCtrlBase::StyleDefault();
    EXPECT_FALSE(l.Load("oddborders", s));
    EXPECT_EQ(s.borders, ctrls::NcCtrlBase::StyleDefault().borders);
    s.font = kit::Font().Height(40).Italic();
    ASSERT_TRUE(l.Load("bold", s));
    EXPECT_EQ(s.font, kit::Font(DataLoader::DefaultValue<kit::Font>()).Bold());  // "height" is no key
    ASSERT_TRUE(l.Load("", s));  // the default node "Style"
    EXPECT_EQ(s.displaytype, 4);
}

struct Windows : ::testing::Test {
    void SetUp() override { kit::host::SetBackend(kit::host::Backend::HEADLESS); }
};

TEST_F(Windows, CaptionButtonsAndTheSharedFrameStyle) {
    LoadSkin(R"(
Button { look0 "#101010" look1 "#111111" }
NcCtrlBase { has_nc false title_height 18 title_color "#000000" }
NcWindow @NcCtrlBase
{
    closebox @Button
    { posx "right[0,40]" posy "top[0,29]" look1 "#222222" }
    minbox @Button
    { posx "right[74,34]" }
}
window_app @NcWindow
{ title_color "#123456" maxbox @Button
  { posx "right[-100,0]" } }
bare { posx "[1,2]" }
AnimateNcWindow { closebox { posx "right[0,20]" } }
)");
    ctrls::NcWindow a, b;
    skin::BindSkin<ctrls::NcWindow>(a, "window_app");
    skin::BindSkin<ctrls::NcWindow>(b, "window_app");
    // Two entries, the window's own loader first, then its frame style.
    auto [from, to] = skin::GetSkinItems().equal_range(static_cast<kit::Ctrl*>(&a));
    ASSERT_EQ(std::distance(from, to), 2);

    const FrameStyle* s = a.GetStyle();
    ASSERT_EQ(s, skin::GetSkinLoader()->Find<FrameStyle>("window_app"));
    EXPECT_EQ(b.GetStyle(), s);
    EXPECT_FALSE(s->has_nc);
    EXPECT_EQ(s->title_height, 18);
    EXPECT_EQ(s->title_color, kit::Color(0x12, 0x34, 0x56));

    EXPECT_EQ(a.closebox.GetPos().x, Logc(2, 0, 40));
    EXPECT_EQ(a.closebox.GetStyle().look[0], kit::Value(kit::Color(0x10, 0x10, 0x10)));
    EXPECT_EQ(a.closebox.GetStyle().look[1], kit::Value(kit::Color(0x22, 0x22, 0x22)));
    EXPECT_EQ(a.minbox.GetPos().x, Logc(2, 74, 34));
    EXPECT_EQ(a.maxbox.GetPos().x, Logc(2, -100, 0));

    // A new skin: both windows see the new look through the same record.
    LoadSkin(R"(
NcCtrlBase { title_color "#000000" }
NcWindow @NcCtrlBase
{ }
window_app @NcWindow
{ title_color "#654321" }
)");
    skin::ReapplyAll();
    EXPECT_EQ(a.GetStyle(), s);
    EXPECT_EQ(s->title_color, kit::Color(0x65, 0x43, 0x21));

    // A node that reaches no caption button: the control keys alone.
    ctrls::NcWindow c;
    LoadSkin("bare { posx \"[1,2]\" }\n");
    const kit::LogPos closeBefore = c.closebox.GetPos();
    EXPECT_TRUE(skin::GetSkinLoader()->Load("bare", c));
    EXPECT_EQ(c.closebox.GetPos(), closeBefore);
}

TEST_F(Windows, TheAnimatedWindowLoadsPictureButtonsUnderItsOwnDefaultNode) {
    LoadSkin(R"(
AnimateNcWindow { closebox { posx "right[0,20]" look0 "#303030" } }
NcCtrlBase { title_height 25 }
)");
    ctrls::AnimateNcWindow w;
    ASSERT_TRUE(skin::GetSkinLoader()->Load("", w));
    EXPECT_EQ(w.closebox.GetPos().x, Logc(2, 0, 20));
    EXPECT_EQ(w.closebox.GetStyle().look[0], kit::Value(kit::Color(0x30, 0x30, 0x30)));
    ctrls::NcCtrlBase& frame = w;
    ASSERT_TRUE(skin::GetSkinLoader()->Load("", frame));  // the default node "NcCtrlBase"
    EXPECT_EQ(w.GetStyle()->title_height, 25);
}

}  // namespace
