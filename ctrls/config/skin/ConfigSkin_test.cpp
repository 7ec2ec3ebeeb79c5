#include <gtest/gtest.h>
#include "ctrls/config/skin/ConfigSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;

TEST(ConfigSkin, EveryKeyOfTheCheckBoxAndKeyFieldStyles) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "ctrls/config/skin/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<ctrls::Option::Style>(l, "OptionStyle");
    skin::test::ExpectEveryFieldRead<ctrls::KeyCtrl::Style>(l, "KeyStyle");
}

TEST(ConfigSkin, PartialStylesAndNestedTextStyles) {
    DataLoader l;
    skin::test::LoadText(l, R"(
Text { normal "#111111" }
Link { normal "#0000FF" }
two { unselected2 "#FF00FF00" }
focused { focused_bg "#303030" }
linked { text "@Link" }
bare { text Text }
)");
    skin::test::ExpectOnlyKeyChanges<ctrls::Option::Style>(l, "two", ".unselected2");
    skin::test::ExpectOnlyKeyChanges<ctrls::KeyCtrl::Style>(l, "focused", ".focused_bg");

    const ctrls::Option::Style* linked = l.Find<ctrls::Option::Style>("linked");
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->text.normal, kit::Color(0, 0, 255));
    EXPECT_EQ(linked->text.disabled, ctrls::TextStyle::StyleDefault().disabled);

    ctrls::Option::Style bare = ctrls::Option::StyleDefault();
    bare.text.normal = kit::Color(9, 9, 9);
    EXPECT_FALSE(l.Load("bare", bare));  // a bare word is no reference
    EXPECT_EQ(bare.text.normal, kit::Color(9, 9, 9));
}

TEST(ConfigSkin, CheckBoxesAndKeyFieldsPointIntoTheStore) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    DataLoader l;
    skin::test::LoadText(l, R"(
Text { normal "#111111" }
label @Text
{ SetText "x" }
box @Text
{ SetLabel "&Remember" selected0 "#FF00FF00" }
key { focused_bg "#303030" }
)");
    ctrls::StaticText label;
    ctrls::Option box;
    ASSERT_TRUE(l.Load("label", label));
    ASSERT_TRUE(l.Load("box", box));
    EXPECT_EQ(box.GetLabel(), "Remember");
    ASSERT_EQ(box.GetStyle(), l.Find<ctrls::Option::Style>("box"));
    // Both refer to "Text", yet each control's style is cached under its own path.
    EXPECT_NE(static_cast<const void*>(&box.GetStyle()->text), static_cast<const void*>(label.GetStyle()));

    ctrls::KeyCtrl key;
    ASSERT_TRUE(l.Load("key", key));
    EXPECT_EQ(key.GetStyle(), l.Find<ctrls::KeyCtrl::Style>("key"));
    EXPECT_EQ(key.GetStyle()->focused_bg, kit::Value(kit::Color(0x30, 0x30, 0x30)));
}

}  // namespace
