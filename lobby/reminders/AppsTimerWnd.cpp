/*
 * Lays out the reminder overview, fills it from the store and keeps it current while it is open.
 * The two lists are fed differently: the upper one follows the store's signals, the lower one
 * waits for the client to call OnTimerAdded or OnTimerRemoved. Those calls look at the store's
 * marks to choose between two arrangements, so the marks must be changed before the call.
 */
#include "lobby/reminders/AppsTimerWnd.h"

#include "ctrls/prompt/PromptSkin.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

constexpr int kOutOfDateApps = 14;  // AppImgs "outofdateapps"

}  // namespace

AppsTimerWnd::AppsTimerWnd(DataManager* store, ReminderHost* owner)
    : current(std::make_unique<AppsTimerList>()), expired(std::make_unique<AppsTimerList>()), store(store), owner(owner) {
    ctrls::BindFrameWindow(*this, "window_viewtimer");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    SetCaption("查看定时任务");
    Title("查看定时任务");

    Add(okButton);
    skin::BindSkin<kit::Button>(okButton, "viewtimer_okbutton");
    okButton.SetLabel("确定");
    okButton.WhenAction = [this] { WhenClose(); };
    Add(clearButton);
    skin::BindSkin<kit::Button>(clearButton, "viewtimer_clearbutton");
    clearButton.SetLabel("清除过期任务");
    clearButton.WhenAction = [this] { OnClearExpired(); };
    clearButton.Hide();
    Add(*current);
    Add(sectionLabel);
    Add(*expired);
    sectionLabel.Hide();
    expired->Hide();
    // Without a store the window still opens, with both lists empty and no signals connected.
    if (!store) {
        ArrangeWithoutExpired();
        return;
    }

    for (const AppItem& app : store->apps)
        if (const std::vector<AppTimer>* timers = store->FindAppTimers(app.id); timers && !timers->empty())
            current->AddTimers(*timers, owner);
    std::vector<AppTimer> marks = store->GetExpiredTimers();
    if (!marks.empty()) ArrangeWithExpired();
    else ArrangeWithoutExpired();
    // Going through the games first gives the rows the order of the user's list, and a mark whose
    // game is not in it gets no row. Marks for 103, 101, 103 and 999 give 101 with 1 and 103 with
    // 2, if 101 comes first in the list.
    for (const AppItem& app : store->apps)
        for (const AppTimer& mark : marks)
            if (mark.appid == app.id) expired->AddExpired(app, owner);

    // Connected after the upper list is filled, so the signals add only later changes to the
    // counts read above.
    store->SignalTimerAdded.connect(this, &AppsTimerWnd::OnStoreTimerAdded);
    store->SignalTimerRemoved.connect(this, &AppsTimerWnd::OnStoreTimerRemoved);
}

AppsTimerWnd::~AppsTimerWnd() = default;

void AppsTimerWnd::ArrangeWithExpired() {
    withExpired = true;
    // The parts stack without gaps: the list ends at 220, the label at 245 and the expired list at
    // 310, which is also where the taller list ends in the other arrangement.
    current->LeftPos(2, 290).TopPos(50, 170);
    sectionLabel.SetImage(skin::AppImgs::Get(kOutOfDateApps));
    sectionLabel.SetText("过期任务");
    // The width comes from the label's standard size, so its image and text are set first.
    sectionLabel.LeftPos(2, sectionLabel.GetStdSize().cx).TopPos(220, 25);
    sectionLabel.Show();
    expired->LeftPos(2, 290).TopPos(245, 65);
    expired->Show();
    clearButton.LeftPos(20, 100).BottomPos(7, 20);
    clearButton.Show();
    okButton.RightPos(20, 60).BottomPos(7, 20);
}

// The expired section's label and list go with it: placed under the taller list they would
// overlap it.
void AppsTimerWnd::ArrangeWithoutExpired() {
    withExpired = false;
    current->LeftPos(2, 290).TopPos(50, 260);
    sectionLabel.Hide();
    expired->Hide();
    clearButton.Hide();
    okButton.RightPos(20, 60).BottomPos(7, 20);
}

void AppsTimerWnd::OnStoreTimerAdded(const AppTimer& timer) { current->AddTimer(timer, owner); }
void AppsTimerWnd::OnStoreTimerRemoved(const AppTimer& timer) { current->RemoveTimer(timer); }

void AppsTimerWnd::OnTimerAdded(const AppItem& game) {
    if (store && !store->timerMarks.empty()) ArrangeWithExpired();
    expired->AddExpired(game, owner);
}

void AppsTimerWnd::OnTimerRemoved(const AppItem& game) {
    // Marks of other games keep the section open; it closes when the last mark is gone.
    if (!store || store->timerMarks.empty()) ArrangeWithoutExpired();
    expired->RemoveExpired(game);
}

// The arrangement stays: the section shows empty until the window is opened again or a new mark
// arrives.
void AppsTimerWnd::OnClearExpired() {
    if (!store) return;
    std::vector<AppTimer> marks = store->GetExpiredTimers();
    if (marks.empty()) return;
    // A game with several marks comes up several times; the first pass removes its row and the
    // later ones find nothing.
    for (const AppTimer& mark : marks)
        if (const AppItem* app = store->FindApp(mark.appid)) expired->RemoveExpired(*app);
    store->timerMarks.clear();
    clearButton.Hide();
}

}  // namespace lobby
