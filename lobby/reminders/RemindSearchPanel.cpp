/*
 * Joins the text box to its suggestion pop-up. A change or a click in the box starts a timer; when
 * it runs out, UpdateSuggestions opens the pop-up and rebuilds its list, which asks Matches about
 * each text of the history. The list reports every added row to the pop-up, which fits its height
 * to them. While the pop-up is open the box hands it the arrow keys and Enter, and a chosen text
 * comes back through OnChoose.
 */
#include "lobby/reminders/RemindSearchPanel.h"

#include <algorithm>

#include "kit/ctrl/Keys.h"
#include "lobby/search/GameSearch.h"
#include "lobby/store/DataManager.h"
#include "ctrls/prompt/PromptSkin.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"

namespace lobby {
namespace {

void InitPopUpStyle(ctrls::NcCtrlBase::Style& s) {
    // Copied first, so that fields not set below keep the default look.
    s = ctrls::NcCtrlBase::StyleDefault();
    s.bg = kit::Color(234, 237, 242);
    s.bg_nofocus = kit::Value();
    s.can_drag = false;
    s.title_height = 0;
}

const ctrls::NcCtrlBase::Style& PopUpStyle() { return kit::ChStyleInstance<ctrls::NcCtrlBase::Style, InitPopUpStyle>(); }

}  // namespace

RemindSearchWnd::RemindSearchWnd() {
    SetStyle(&PopUpStyle());
    minbox.Hide();
    maxbox.Hide();
    restorebox.Hide();
    closebox.Hide();
    Add(list.HSizePos(2, 2).VSizePos(2, 2));
    list.WhenCleared = [this](int) { AdjustSize(); };
    list.WhenRowAdded = [this](int) { AdjustSize(); };
}

RemindSearchWnd::~RemindSearchWnd() = default;

kit::Image RemindSearchWnd::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    // A double click ends here and does not reach the window's own handling.
    if (event == LEFTDOUBLE) return kit::Image::Arrow();
    return TimeAccumulateUserEvent<ctrls::NcWindow>::MouseEvent(event, p, zdelta, keyflags);
}

void RemindSearchWnd::Close() {
    // Stops the watch first, so that it does not go on running for a closed window.
    watcher.Kill();
    TimeAccumulateUserEvent<ctrls::NcWindow>::Close();
}

void RemindSearchWnd::PopUp(kit::Ctrl* newOwner) {
    if (IsOpen()) Close();
    kit::Ctrl::PopUp(newOwner, true, false, true, true);
    watcher.Kill();
    owner = newOwner;
    // The negative delay makes the timer repeat.
    if (owner) watcher.Set(-kWatchMs, [this] { Watch(); });
}

void RemindSearchWnd::Watch() {
    if (!IsOpen() || !owner) return;
    // The pointer counts as well as the focus, so the pop-up stays while the user is over its
    // rows.
    if (owner->HasFocusDeep() || GetScreenRect().Contains(kit::GetMousePos())) return;
    Close();
}

void RemindSearchWnd::AdjustSize() {
    if (!IsOpen()) return;
    int items = list.GetItemCount();
    // UpdateSuggestions hides the list when nothing matches; the first row of a later search shows
    // it again.
    if (list.GetRowCount() > 0) list.Show();
    // Without rows the height is 0, and the pop-up gets the minimum of 80.
    int rowHeight = list.GetRowCount() > 0 ? list.GetRow(list.GetRowCount() - 1).GetStdSize().cy : 0;
    kit::Rect r = GetRect();
    SetRect(r.left, r.top, r.Width(), RemindPopUpHeight(items, rowHeight));
}

RemindSearchPanel::RemindSearchPanel() {
    Add(edit.LeftPos(0, 318).TopPos(2, 20));
    skin::BindSkin<kit::EditField>(edit, "search_remind_edit");
    edit.NullText(" 请输提醒内容", kit::Color(196, 196, 196));
    edit.MaxChars(kMaxChars);
    edit.WhenAction = [this] {
        ScheduleUpdate();
        WhenChange();
    };
    edit.WhenClick = [this] { ScheduleUpdate(); };
    edit.WhenKey = [this](kit::dword key) { OnKey(key); };
    edit.WhenUpDown = [this](kit::dword key, int count) { OnUpDown(key, count); };
    popup.list.filter = [this](const std::string* text, const std::string* unused) { return Matches(text, unused); };
    popup.list.WhenChoose = [this](kit::String text) { OnChoose(text); };
    ctrls::BindFrameWindow(popup, "search_window");
}

// The pop-up has this panel as its owner, so it closes before the panel's members go.
RemindSearchPanel::~RemindSearchPanel() { popup.Close(); }

std::string RemindSearchPanel::GetText() const { return edit.GetText().ToString(); }

void RemindSearchPanel::SetText(const std::string& text) {
    edit.SetText(kit::String(text));
    // Puts the caret behind the text, ready for more typing.
    edit.Move(edit.GetText().GetLength());
}

void RemindSearchPanel::SetStore(DataManager* s) {
    store = s;
    popup.list.store = s;
}

void RemindSearchPanel::ClosePopUp() {
    if (popup.IsOpen()) popup.Close();
}

bool RemindSearchPanel::Matches(const std::string* text, const std::string*) {
    if (!text) return false;
    // Prepared on the first text of an update and kept for the others; UpdateSuggestions resets it
    // when the box's text may have changed.
    if (!match) match = std::make_unique<GameMatch>(GetText());
    return (*match)(std::string_view(*text));
}

// Setting the timer again replaces a pending run, so quick typing leads to one update, 100 ms
// after the last change.
void RemindSearchPanel::ScheduleUpdate() { updateTimer.Set(kUpdateDelayMs, [this] { UpdateSuggestions(); }); }

void RemindSearchPanel::UpdateSuggestions() {
    if (!HasSearchText(GetText())) {
        popup.list.RemoveRows();
        ClosePopUp();
        return;
    }
    kit::Rect box = edit.GetScreenRect();
    // The height of 30 is provisional: AdjustSize replaces it as rows arrive. It ignores a closed
    // window, so the pop-up has to be open before Rebuild.
    popup.SetRect(box.left + 2, box.bottom, box.Width() - 4, 30);
    if (!popup.IsOpen()) popup.PopUp(this);
    // The box needs the focus for further typing, and the watch closes the pop-up without it
    // unless the pointer is over it.
    edit.SetFocus();
    match.reset();  // prepared again for the box's text
    popup.list.Rebuild();
    if (popup.list.GetRowCount() == 0) {
        popup.list.Hide();
        ClosePopUp();
        return;
    }
    popup.list.Show();
    // A row is always highlighted, so Enter has something to take.
    if (popup.list.GetCursor() < 0) popup.list.SetCursor(popup.list.GetRow(0).node);
}

void RemindSearchPanel::OnKey(kit::dword key) {
    if (key == kit::K_ENTER) {
        // With a highlighted suggestion, Enter takes it and stops: nothing is recorded and
        // WhenEnter does not run until the next Enter.
        if (popup.IsOpen() && popup.list.GetRowCount() > 0 && popup.list.GetCursor() >= 0) {
            popup.list.ChooseCurrent();
            return;
        }
        std::string text = GetText();
        if (text.empty()) return;
        if (store) store->AddRemindText(text);
        WhenEnter();
    } else if (key == kit::K_ESCAPE) {
        ClosePopUp();
    } else if (key == kit::K_LEFT) {
        if (popup.IsOpen()) popup.list.Key(key, 1);
    }
}

void RemindSearchPanel::OnUpDown(kit::dword key, int count) {
    if (popup.IsOpen()) popup.list.Key(key, count);
}

void RemindSearchPanel::OnChoose(kit::String text) {
    // Setting the text runs no change action, so the choice does not bring the pop-up back.
    SetText(text);
    ClosePopUp();
}

void RemindSearchPanel::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == LEFTDOWN && child != &edit) ClosePopUp();
    ParentCtrl<kit::ParentCtrl>::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

}  // namespace lobby
