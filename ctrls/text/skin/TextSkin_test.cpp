#include <gtest/gtest.h>
#include "ctrls/text/skin/TextSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

using qvbase::DataLoader;

TEST(TextSkin, EveryKeyOfTheTextStyle) {
    DataLoader l;
    skin::test::LoadSourceFile(l, "ctrls/text/skin/testdata/all_keys.info");
    skin::test::ExpectEveryFieldRead<ctrls::TextStyle>(l, "TextStyle");
    ctrls::TextStyle t = ctrls::TextStyle::StyleDefault();
    EXPECT_TRUE(l.Load("", t));  // the default node "TextStyle"
    EXPECT_EQ(t.normal, kit::Color(0x10, 0x20, 0x30));
}

TEST(TextSkin, ALabelTakesTheStaticTextKeysAndItsOwnStyle) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    DataLoader l;
    skin::test::LoadText(l, R"(
Text { normal "#111111" disabled "#222222" }
link @Text
{ SetText "Go" normal "#0000FF" posx "[1,2]" }
StaticText { SetText "default" }
)");
    ctrls::StaticText a, b;
    ASSERT_TRUE(l.Load("link", a));
    ASSERT_TRUE(l.Load("link", b));
    EXPECT_EQ(a.GetText(), "Go");
    ASSERT_EQ(a.GetStyle(), l.Find<ctrls::TextStyle>("link"));
    EXPECT_EQ(a.GetStyle(), b.GetStyle());
    EXPECT_EQ(a.GetStyle()->normal, kit::Color(0, 0, 255));
    EXPECT_EQ(a.GetStyle()->disabled, kit::Color(0x22, 0x22, 0x22));

    ctrls::StaticText d;
    ASSERT_TRUE(l.Load("", d));  // the default node "StaticText"
    EXPECT_EQ(d.GetText(), "default");
    EXPECT_EQ(d.GetStyle(), &ctrls::TextStyle::StyleDefault());  // no style key there
}

}  // namespace
