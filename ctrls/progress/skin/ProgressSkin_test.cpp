#include <gtest/gtest.h>
#include "ctrls/progress/skin/ProgressSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

TEST(ProgressSkin, EveryKeyAndTheBarsSharedRecord) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    qvbase::DataLoader l;
    skin::test::LoadText(l, R"(
all { bg "#102030" block "#405060" }
ProgressCtrl { block "#708090" posx "[1,2]" }
)");
    skin::test::ExpectEveryFieldRead<ctrls::ProgressCtrl::Style>(l, "all");
    ctrls::ProgressCtrl a, b;
    ASSERT_TRUE(l.Load("", a));  // the default node "ProgressCtrl"
    ASSERT_TRUE(l.Load("ProgressCtrl", b));
    EXPECT_EQ(a.GetStyle(), l.Find<ctrls::ProgressCtrl::Style>("ProgressCtrl"));
    EXPECT_EQ(a.GetStyle(), b.GetStyle());
    EXPECT_EQ(a.GetStyle()->bg, ctrls::ProgressCtrl::StyleDefault().bg);
    EXPECT_EQ(a.GetPos().x, kit::Ctrl::Logc(1, 1, 2));
}

}  // namespace
