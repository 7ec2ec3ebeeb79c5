#include "lobby/reminders/FlatList.h"

#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {

FlatList::FlatList() {
    NoRoot();
    LevelCx(0);
    NoBranch();
    NoCursor();
    NoBackground();
    Open(0);
    GetScrollBars().AutoHide(false);
    GetScrollBars().x.Hide();  // rows wider than the list are cut at its edge
    GetScrollBars().y.Hide();
}

void FlatList::Layout() {
    skin::BindSkin<kit::ScrollBar>(GetScrollBars().x, "ScrollBar");
    skin::BindSkin<kit::ScrollBar>(GetScrollBars().y, "ScrollBar");
    kit::TreeCtrl::Layout();
}

}  // namespace lobby
