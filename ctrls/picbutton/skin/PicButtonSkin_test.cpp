#include <gtest/gtest.h>
#include "ctrls/picbutton/skin/PicButtonSkin.h"
#include "kit/host/Host.h"
#include "skin/values/test/RecordHarness.h"

namespace {

TEST(PicButtonSkin, TheButtonLoaderUnderItsOwnDefaultNode) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    qvbase::DataLoader l;
    skin::test::LoadText(l, R"(
Button { look0 "#101010" }
AnimatePicButton { look0 "#202020" }
close @Button
{ posx "right[0,40]" look1 "#303030" }
bare { posx "[1,2]" SetImage "#FF0000FF" }
)");
    ctrls::AnimatePicButton close;
    ASSERT_TRUE(l.Load("close", close));
    EXPECT_EQ(close.GetPos().x, kit::Ctrl::Logc(2, 0, 40));
    EXPECT_EQ(close.GetStyle().look[0], kit::Value(kit::Color(0x10, 0x10, 0x10)));
    EXPECT_EQ(close.GetStyle().look[1], kit::Value(kit::Color(0x30, 0x30, 0x30)));

    ctrls::AnimatePicButton d;
    ASSERT_TRUE(l.Load("", d));
    EXPECT_EQ(d.GetStyle().look[0], kit::Value(kit::Color(0x20, 0x20, 0x20)));

    // No button-style key: the position and the image still apply.
    ctrls::AnimatePicButton bare;
    const kit::Button::Style* before = &bare.GetStyle();
    ASSERT_TRUE(l.Load("bare", bare));
    EXPECT_EQ(&bare.GetStyle(), before);
    EXPECT_EQ(bare.GetImage().GetSize(), kit::Size(2, 2));
}

}  // namespace
