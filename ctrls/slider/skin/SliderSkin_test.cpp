#include <gtest/gtest.h>
#include "ctrls/slider/skin/SliderSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

TEST(SliderSkin, EveryKeyAndTheSlidersRecord) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    qvbase::DataLoader l;
    skin::test::LoadText(l, R"(
all { bg "#FF102030[1,1]" slider "#FF405060[4,4]" gap 7 jumprange true jumpstart 10 jumpend 90 }
gaponly { gap 5 }
)");
    skin::test::ExpectEveryFieldRead<ctrls::ImageSlider::Style>(l, "all");
    skin::test::ExpectOnlyKeyChanges<ctrls::ImageSlider::Style>(l, "gaponly", ".gap");
    ctrls::ImageSlider s;
    ASSERT_TRUE(l.Load("all", s));
    EXPECT_EQ(s.GetStyle(), l.Find<ctrls::ImageSlider::Style>("all"));
}

}  // namespace
