#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "skin/styles/KitStyles.h"
#include "skin/values/test/RecordHarness.h"
#include "sys/log/Logging.h"

namespace {

using qvbase::DataLoader;
using skin::test::LoadText;

TEST(KitStyles, EveryKeyOfEveryRecordIsReadIntoItsMember) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "skin/styles/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<kit::Button::Style>(l, "ButtonStyle");
    skin::test::ExpectEveryFieldRead<kit::ToolButton::Style>(l, "ToolButtonStyle");
    skin::test::ExpectEveryFieldRead<kit::Switch::Style>(l, "SwitchStyle");
    skin::test::ExpectEveryFieldRead<kit::SeparatorCtrl::Style>(l, "SeparatorStyle");
    skin::test::ExpectEveryFieldRead<kit::SplitterFrame::Style>(l, "SplitterStyle");
    skin::test::ExpectEveryFieldRead<kit::EditField::Style>(l, "EditStyle");
    skin::test::ExpectEveryFieldRead<kit::ScrollBar::Style>(l, "ScrollBarStyle");
    skin::test::ExpectEveryFieldRead<kit::MultiButton::Style>(l, "MultiButtonStyle");
    skin::test::ExpectEveryFieldRead<kit::ToolBar::Style>(l, "ToolBarStyle");
    skin::test::ExpectEveryFieldRead<kit::MenuBar::Style>(l, "MenuStyle");
    skin::test::ExpectEveryFieldRead<kit::TabCtrl::Style>(l, "TabStyle");
    skin::test::ExpectEveryFieldRead<kit::ToolTip::Style>(l, "TipStyle");
}

TEST(KitStyles, DefaultsOfFreshEntries) {
    EXPECT_EQ(&DataLoader::DefaultValue<kit::Button::Style>(), &kit::Button::StyleNormal());
    EXPECT_EQ(&DataLoader::DefaultValue<kit::MultiButton::Style>(), &kit::MultiButton::StyleFrame());
    EXPECT_EQ(&DataLoader::DefaultValue<kit::ScrollBar::Style>(), &kit::ScrollBar::StyleDefault());
    EXPECT_EQ(&DataLoader::DefaultValue<kit::MenuBar::Style>(), &kit::MenuBar::StyleDefault());
}

// Blocks that give one key, or keys that do not read, change nothing else.
TEST(KitStyles, PartialAndUnreadableBlocks) {
    DataLoader l;
    LoadText(l, R"(
hot { look1 "#102030" }
badtool { light2 yes contrast2 "3 " }
press { pressed0 "#FF0000FF" }
twomargin { margin "[1,2]" }
menu { shadow -1 itemtext "#FEFDFC" }
Style { focusmargin 9 }
)");
    skin::test::ExpectOnlyKeyChanges<kit::Button::Style>(l, "hot", ".look1");
    skin::test::ExpectOnlyKeyChanges<kit::Switch::Style>(l, "press", ".pressed0");
    skin::test::ExpectOnlyKeyChanges<kit::MenuBar::Style>(l, "menu", ".itemtext");  // ".shadow" is foreign

    kit::ToolButton::Style tb = kit::ToolButton::StyleDefault();
    EXPECT_FALSE(l.Load("badtool", tb));
    EXPECT_TRUE(skin::SameRecord(qvbase::DataTraits<kit::ToolButton::Style>::Fields(), tb,
                                 kit::ToolButton::StyleDefault()));
    for (const char* node : {"twomargin"}) {
        kit::MultiButton::Style mb = kit::MultiButton::StyleFrame();
        EXPECT_FALSE(l.Load(node, mb));
        EXPECT_EQ(mb.margin, kit::MultiButton::StyleFrame().margin);
        kit::ToolTip::Style tip = kit::ToolTip::StyleDefault();
        EXPECT_FALSE(l.Load(node, tip));
        EXPECT_EQ(tip.margin, kit::ToolTip::StyleDefault().margin);
    }
    // An empty path reads the top-level node "Style" for every record.
    kit::Button::Style b = kit::Button::StyleNormal();
    EXPECT_TRUE(l.Load("", b));
    EXPECT_EQ(b.focusmargin, 9);
    kit::EditField::Style e = kit::EditField::StyleDefault();
    EXPECT_FALSE(l.Load("", e));  // "Style" has no edit-field key
}

// A nested record key replaces the member whole: the nested type's default with the keys found.
TEST(KitStyles, NestedRecordsAreReplacedWhole) {
    DataLoader l;
    LoadText(l, R"(
Button { textcolor0 "#010203" }
sb { up { look0 "#405060" } }
menu { separator { l1 "#708090" } }
tabs { left Button }
bold { font { Bold true } }
)");
    kit::ScrollBar::Style sb = kit::ScrollBar::StyleDefault();
    sb.up.textcolor[0] = kit::Color(9, 9, 9);
    sb.up.look[1] = kit::Color(9, 9, 9);
    ASSERT_TRUE(l.Load("sb", sb));
    EXPECT_EQ(sb.up.look[0], kit::Value(kit::Color(0x40, 0x50, 0x60)));
    EXPECT_EQ(sb.up.textcolor[0], kit::Button::StyleNormal().textcolor[0]);
    EXPECT_EQ(sb.up.look[1], kit::Button::StyleNormal().look[1]);

    const kit::MenuBar::Style* m = l.Find<kit::MenuBar::Style>("menu");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->separator.l1, kit::Value(kit::Color(0x70, 0x80, 0x90)));
    EXPECT_EQ(m->separator.l2, kit::SeparatorCtrl::StyleDefault().l2);

    // The plain word "Button" is no reference: the tab style's left button stays.
    kit::TabCtrl::Style tabs = kit::TabCtrl::StyleDefault();
    tabs.left.focusmargin = 77;
    EXPECT_FALSE(l.Load("tabs", tabs));
    EXPECT_EQ(tabs.left.focusmargin, 77);

    kit::Button::Style b = kit::Button::StyleNormal();
    b.font = kit::Font().Height(40).Italic();
    ASSERT_TRUE(l.Load("bold", b));
    EXPECT_EQ(b.font, kit::Font(DataLoader::DefaultValue<kit::Font>()).Bold());
}

TEST(KitStyles, AValueThatDoesNotReadIsLoggedOncePerLoad) {
    const auto dir = std::filesystem::temp_directory_path() / ("skin_styles_log_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "log.txt").string();
    ASSERT_TRUE(sys::OpenLogFile(log));
    DataLoader l;
    LoadText(l, R"(
b { look0 "@missing.png" focusmargin 99999999999 look1 "@b.look1" look2 "#102030" }
c @b
)");
    auto count = [&](const std::string& what) {
        sys::FlushLogFile();
        std::ifstream in(log);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) n += line.find(what) != std::string::npos;
        return n;
    };
    for (int i = 0; i < 3; ++i) ASSERT_NE(l.Find<kit::Button::Style>("b"), nullptr);
    EXPECT_EQ(count("b.look0 = \"@missing.png\""), 1);     // a picture that is not there
    EXPECT_EQ(count("b.focusmargin = \"99999999999\""), 1); // a number out of range
    EXPECT_EQ(count("b.look1 = \"@b.look1\""), 1);          // a reference to itself
    EXPECT_EQ(count("look2"), 0);
    EXPECT_EQ(l.Find<kit::Button::Style>("b")->look[0], kit::Button::StyleNormal().look[0]);
    l.ResetCaches();
    ASSERT_NE(l.Find<kit::Button::Style>("b"), nullptr);
    EXPECT_EQ(count("b.look0 = \"@missing.png\""), 2);      // once more after a reset
    sys::CloseLogFile();
    std::filesystem::remove_all(dir);
}

}  // namespace
