#include "lobby/reminders/SetTimerWindow.h"

#include <climits>

#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptSkin.h"
#include "lobby/reminders/AppTimerManager.h"
#include "lobby/reminders/ReminderHost.h"
#include "lobby/store/DataManager.h"
#include "skin/binding/SkinBinding.h"
#include "skin/controls/KitControls.h"
#include "skin/loader/ImageLists.h"

namespace lobby {
namespace {

const kit::Color kLabelInk(84, 84, 84);
constexpr int kCheckId = 1;
constexpr int kFocusId = 2;

}  // namespace

int GetEditInt(const kit::Ctrl& box) {
    kit::Value v = box.GetData();
    return v.IsNullInstance() ? INT_MIN : v.ToInt();
}

SetTimerWindow::SetTimerWindow(const AppItem& game, DataManager* store, ReminderHost* owner)
    : store(store), game(game), owner(owner), now([] { return kit::GetSysTime(); }) {
    ctrls::BindFrameWindow(*this, "window_settimer");
    TopMost(true);
    ToolWindow();
    MinimizeBox(false);
    MaximizeBox(false);
    SetCaption("官方定时提醒");
    Title("官方定时提醒");
    showError = [this](const char* message) {
        ctrls::Prompt(this, "错误", skin::AppImgs::information(), message, "确定");
    };
    if (store) Build();
}

SetTimerWindow::~SetTimerWindow() {
    KillTimeCallback(kCheckId);
    tipBox.ClosePopUp();
}

void SetTimerWindow::Build() {
    list = std::make_unique<AppTimerList>();
    if (std::vector<AppTimer>* timers = store->FindAppTimers(game.id)) list->Fill(*timers);
    list->WhenDelete = [this](const AppTimer& timer) { store->RemoveAppTimer(timer); };
    store->SignalTimerAdded.connect(this, &SetTimerWindow::OnStoreTimerAdded);
    store->SignalTimerRemoved.connect(this, &SetTimerWindow::OnStoreTimerRemoved);

    kit::Font bold = kit::StdFont().Bold();
    Add(gameName.LeftPos(28, 200).TopPos(46, 20));
    gameName.SetText(game.name.c_str()).SetFont(bold).SetInk(kLabelInk);
    Add(viewAll.RightPos(22, 100).TopPos(46, 20));
    viewAll.SetText("查看所有定时");
    viewAll.SetFont(bold);
    viewAll.SetLinkInk(kLabelInk);
    viewAll.WhenClick = [this] {
        if (owner) owner->OpenAppsTimerWnd();
    };
    Add(list->LeftPos(12, 353).TopPos(95, 100));
    Add(timeLabel.LeftPos(17, 60).TopPos(215, 20));
    timeLabel.SetText("提醒时间:").SetFont(bold);
    Add(hours.LeftPos(100, 50).TopPos(215, 20));
    skin::BindSkin<kit::EditField>(hours, "EditField");
    hours.MinMax(0, kMaxHours);
    Add(hourUnit.LeftPos(155, 15).TopPos(215, 20));
    hourUnit.SetText("时");
    Add(minutes.LeftPos(175, 50).TopPos(215, 20));
    skin::BindSkin<kit::EditField>(minutes, "EditField");
    minutes.MinMax(0, 59);
    Add(afterLabel.LeftPos(230, 60).TopPos(215, 20));
    afterLabel.SetText("分之后提醒");
    Add(textLabel.LeftPos(17, 60).TopPos(249, 20));
    textLabel.SetText("提醒内容:").SetFont(viewAll.GetFont());
    Add(counter.RightPos(13, 40).TopPos(259, 10));
    counter.SetText("(0/30)");
    Add(tipBox.LeftPos(10, 318).TopPos(274, 22));
    tipBox.SetStore(store);
    Add(deleteTip.LeftPos(333, 10).TopPos(279, 10));
    skin::BindSkin<kit::Button>(deleteTip, "login_deleteuser");
    deleteTip.Tip("删除提醒内容");
    Add(addButton.RightPos(178, 82).BottomPos(3, 20));
    skin::BindSkin<kit::Button>(addButton, "settimer_mainaddbutton");
    addButton.SetLabel("添加提醒");
    addButton.Disable();
    Add(okButton.RightPos(92, 82).BottomPos(3, 20));
    skin::BindSkin<kit::Button>(okButton, "settimer_mainappbutton");
    okButton.SetLabel("确定");
    Add(cancelButton.RightPos(8, 82).BottomPos(3, 20));
    skin::BindSkin<kit::Button>(cancelButton, "settimer_maincancelbutton");
    cancelButton.SetLabel("取消");
    cancelButton.WhenAction = [this] { WhenClose(); };

    tipBox.WhenEnter = [this] { OnTipEnter(); };
    tipBox.WhenChange = [this] { OnTipChanged(); };
    addButton.WhenAction = [this] { OnAdd(); };
    okButton.WhenAction = [this] { OnOk(); };
    deleteTip.WhenAction = [this] { OnDeleteTip(); };

    SetTimeCallback(-kCheckMs, [this] { OnCheckTime(); }, kCheckId);
    ResetTime();
    PostCallback([this] { hours.SetFocus(); }, kFocusId);
}

void SetTimerWindow::OnStoreTimerAdded(const AppTimer& timer) { list->Add(timer); }
void SetTimerWindow::OnStoreTimerRemoved(const AppTimer& timer) { list->Remove(timer); }

void SetTimerWindow::ResetTime() {
    hours.SetData(0);
    minutes.SetData(0);
}

bool SetTimerWindow::IsTimeValid() const {
    int h = GetEditInt(hours), m = GetEditInt(minutes);
    return h >= 0 && m >= 0 && (h != 0 || m != 0);
}

void SetTimerWindow::OnCheckTime() { addButton.Enable(IsTimeValid()); }

// The text is recorded before the time is looked at: a refused reminder's text is offered
// among the suggestions all the same.
void SetTimerWindow::OnAdd() {
    if (!store) return;
    store->AddRemindText(tipBox.GetText());
    int h = GetEditInt(hours), m = GetEditInt(minutes);
    // The prompt's loop may take the window down (a quit, a logout): then nothing is left to reset.
    auto refuse = [this](const char* message) {
        Ref self(this);
        showError(message);
        if (self) ResetTime();
    };
    if (h == 0 && m == 0) {
        refuse("您输入的提醒时间不能为0时0分!");
        return;
    }
    if (h < 0 || m < 0) {
        refuse("您输入的提醒时间超过限制!");
        return;
    }
    AppTimer timer;
    timer.appid = game.id;
    timer.time = ReminderDueTime(now(), h, m);
    timer.type = 0;
    timer.tip = tipBox.GetText();
    timer.appname = game.name;
    store->AddAppTimer(timer);
    ResetTime();
    tipBox.Clear();
    OnTipChanged();
}

void SetTimerWindow::OnOk() {
    if (IsTimeValid()) OnAdd();
    WhenClose();
}

// The add button's state is the one the last half-second check left.
void SetTimerWindow::OnTipEnter() {
    if (addButton.IsEnabled()) addButton.WhenAction();
    else if (okButton.IsEnabled()) okButton.WhenAction();
}

void SetTimerWindow::OnTipChanged() {
    std::string text = tipBox.GetText();
    std::string kept = tipLimit.Apply(text);
    if (kept != text) tipBox.SetText(kept);
    counter.SetText(tipLimit.Counter().c_str());
}

void SetTimerWindow::OnDeleteTip() {
    if (store) store->DeleteRemindText(tipBox.GetText());
    tipBox.Clear();
    OnTipChanged();
}

kit::Image SetTimerWindow::MouseEvent(int event, kit::Point p, int zdelta, kit::dword keyflags) {
    ChildMouseEvent(this, event, p, zdelta, keyflags);
    return ctrls::NcWindow::MouseEvent(event, p, zdelta, keyflags);
}

// A left press anywhere but on the text box closes its suggestions.
void SetTimerWindow::ChildMouseEvent(kit::Ctrl* child, int event, kit::Point p, int zdelta, kit::dword keyflags) {
    if (event == LEFTDOWN && child != &tipBox.edit) tipBox.ClosePopUp();
    ctrls::NcWindow::ChildMouseEvent(child, event, p, zdelta, keyflags);
}

}  // namespace lobby
