#include "lobby/login/skin/LoginSkin.h"

#include <gtest/gtest.h>

#include "kit/host/Host.h"
#include "skin/binding/SkinBinding.h"
#include "skin/builtin/SkinLoading.h"

namespace {

// The built-in skin's "login_namebox" gives the name box its edit look and a drop button of
// its own; the list keeps the kit's scroll bars (the skin has no "ScrollBarV").
TEST(LoginSkin, NameBoxTakesItsNode) {
    kit::host::SetBackend(kit::host::Backend::HEADLESS);
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    lobby::DropChoiceWithSb box;
    EXPECT_EQ(&box.drop.GetStyle(), &kit::MultiButton::StyleFrame());
    skin::BindSkin<lobby::DropChoiceWithSb>(box, "login_namebox");
    EXPECT_NE(&box.drop.GetStyle(), &kit::MultiButton::StyleFrame());
    EXPECT_EQ(box.GetMaxLen(), 1000);
    EXPECT_FALSE(box.drop.GetStyle().trivial[0].IsNullInstance());
    EXPECT_EQ(&box.list.sb.GetStyle(), &kit::ScrollBar::StyleDefault());
    EXPECT_FALSE(skin::GetSkinItems().empty());
}

}  // namespace
