/*
 * Builds, lays out and paints one game row, and turns mouse input into hover state and requests to
 * open the game. Whatever can change the reminder button, be it hover, a reminder signal or the
 * link to the tree, ends in UpdateTimerButton, which takes the look from GetReminderButtonLook.
 * The tree fills in owner and node after construction, so the methods also work with a null owner
 * and a node of -1.
 */
#include "lobby/applist/AppItemCtrl.h"

#include "ctrls/text/skin/TextSkin.h"
#include "lobby/applist/AppList.h"
#include "lobby/applist/AppRows.h"
#include "lobby/applist/RowLooks.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {

kit::Color AppItemLink::TextInk() const {
    if (!style) return LinkColor();
    return IsEnabled() ? style->normal : style->disabled;
}

AppItemCtrl::AppItemCtrl(const AppItem& entry, int reminders)
    : appId(entry.id), timerCount(reminders), title(entry.name) {
    icon.mode = 0;
    icon.SetImageSize(16, 16);
    icon.SetUrl(kit::String(entry.logo));
    icon.WhenClick = [this] { OnClick(); };
    nameLink.SetFont(RowFont());
    nameLink.SetText(title);
    nameLink.WhenClick = [this] { OnClick(); };
    skin::BindSkin<ctrls::StaticText>(nameLink, "appitemlink");
    timerButton.Tip("定时器");
    timerButton.Hide();
    Add(icon);
    Add(nameLink);
    Add(timerButton);
    // owner is still null here, so the game does not count as the user's own yet. AddGameRow calls
    // this again once owner and node are set.
    UpdateTimerButton();
}

int AppItemCtrl::Level() const { return owner ? owner->GetLevel(node) : 0; }

kit::Size AppItemCtrl::GetStdSize() const {
    return AppRowSize(owner ? owner->GetSize().cx : 0, owner != nullptr);
}

void AppItemCtrl::Layout() {
    const int level = Level();
    const kit::Size size = GetSize();
    icon.SetRect(GameIconRect(level));
    const kit::Size text = kit::GetTextSize(title, nameLink.GetFont());
    nameLink.SetRect(GameNameX(level), (size.cy - text.cy) / 2, text.cx, text.cy);
    timerButton.SetRect(ReminderButtonRect(size));
}

void AppItemCtrl::UpdateTimerButton() {
    const ReminderButtonLook look = GetReminderButtonLook(owner && owner->IsMyGame(appId), timerCount, hovered);
    // The skin is bound again only when it changes. Names are compared by address and only the
    // pointer is kept, so look.skin must point to storage that outlives this call.
    if (look.skin && look.skin != timerSkin) {
        timerSkin = look.skin;
        skin::BindSkin<kit::Button>(timerButton, look.skin);
    }
    if (timerButton.IsShown() != look.visible) timerButton.Show(look.visible);
}

void AppItemCtrl::Paint(kit::Draw& w) {
    PaintRowBackground(w, GetSize(), owner && node >= 0 && owner->GetCursor() == node, PointerInside());
}

bool AppItemCtrl::PointerInside() const { return GetScreenRect().Contains(kit::GetMousePos()); }

void AppItemCtrl::SetHovered(bool on) {
    if (hovered == on) return;
    hovered = on;
    UpdateTimerButton();
    Refresh();
}

kit::Image AppItemCtrl::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (kit::Ctrl* parent = GetParent(); owner && parent) {
        // The parent's handler may end in this row being destroyed, for instance by a tree
        // rebuild. After that no member may be touched, hence the weak pointer and the early
        // return.
        kit::Ptr<kit::Ctrl> self(this);
        parent->MouseEvent(event, p + GetRect().TopLeft(), zdelta, keyflags);
        if (!self) return kit::Image::Arrow();
    }
    return kit::Ctrl::MouseEvent(event, p, zdelta, keyflags);
}

// The pointer going over the icon, the name or the button leaves the row's own area but not
// the row.
void AppItemCtrl::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == MOUSEENTER || event == MOUSELEAVE) SetHovered(PointerInside() || HasFocusDeep());
    kit::Ctrl::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

void AppItemCtrl::MouseEnter(kit::Point, kit::dword) { SetHovered(true); }

void AppItemCtrl::MouseLeave() {
    if (HasFocusDeep() || PointerInside()) return;
    SetHovered(false);
    // SetHovered does nothing when the flag is already false, yet Paint looks at the pointer's
    // position itself, so the row is repainted in either case.
    Refresh();
}

void AppItemCtrl::LeftDouble(kit::Point, kit::dword) {
    kit::Ptr<kit::Ctrl> self(this);
    WhenOpen();
    if (self) Refresh();
}

void AppItemCtrl::OnClick() {
    if (owner && node >= 0) owner->SetCursor(node);
    WhenOpen();
}

void AppItemCtrl::OnTimerAdded(const AppTimer& timer) {
    if (timer.appid != appId) return;
    ++timerCount;
    UpdateTimerButton();
}

void AppItemCtrl::OnTimerRemoved(const AppTimer& timer) {
    // Each game row is connected to the store's signal, so reminders of other games arrive here
    // too.
    if (timer.appid != appId) return;
    --timerCount;
    UpdateTimerButton();
}

}  // namespace lobby
