#include <gtest/gtest.h>
#include "ctrls/balloon/skin/BalloonSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

TEST(BalloonSkin, EveryKeyAndAFontReplacedWhole) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    qvbase::DataLoader l;
    skin::test::LoadText(l, R"(
all { bg "#102030" text_color "#405060" font { Height 17 } margin "[1,2,3,4]" }
tall { font { Height 14 } }
)");
    skin::test::ExpectEveryFieldRead<ctrls::BalloonCtrl::Style>(l, "all");
    ctrls::BalloonCtrl::Style s = ctrls::BalloonCtrl::StyleDefault();
    s.font = kit::Font().Height(30).Italic();
    ASSERT_TRUE(l.Load("tall", s));
    EXPECT_EQ(s.font, kit::Font(qvbase::DataLoader::DefaultValue<kit::Font>()).Height(14));
    ctrls::BalloonCtrl b;
    ASSERT_TRUE(l.Load("all", b));
    EXPECT_EQ(b.GetStyle(), l.Find<ctrls::BalloonCtrl::Style>("all"));
}

}  // namespace
