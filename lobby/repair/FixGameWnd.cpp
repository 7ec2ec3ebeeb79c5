/*
 * Runs a repair as a three-state window: SetState swaps the button, text and picture, and entering
 * REPAIRING also starts the job. StartJob asks for the cache clearing on the GUI thread, then a
 * worker waits for the answer and writes the outcome into a record shared with the window.
 * Whichever comes first of the job's completion, the time limit or a press of the stop button
 * moves the window to FINISHED, where the record is read and let go.
 */
#include "lobby/repair/FixGameWnd.h"

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/prompt/PromptSkin.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "skin/loader/SkinDataLoader.h"
#include "sys/log/Logging.h"

namespace lobby {
namespace {

constexpr int kLimitId = 1;
const kit::Color kLinkInk(0, 94, 172);

kit::Image SkinImage(const char* name) {
    skin::SkinDataLoader* loader = skin::GetSkinLoader();
    // Without a loader the picture is simply empty.
    return loader ? loader->GetImage(name) : kit::Image();
}

}  // namespace

FixGameWnd::FixGameWnd(FixGameClient* client, ctrls::BrowserCtrl* page, std::function<std::string()> tabUrl)
    : client(client), tab(page), tabUrl(std::move(tabUrl)) {
    startClearing = [](ctrls::BrowserCtrl* p) -> std::shared_ptr<CacheClearer> { return HostCacheClearer::Ask(p); };
    ctrls::BindFrameWindow(*this, "fixgame_wnd");
    SetCaption("游戏修复");
    Title("游戏修复");
    TopMost(true);
    ToolWindow();
    MaximizeBox(false);
    MinimizeBox(false);
    Build();
    // Load has to follow Build, which gives the two options the keys they are stored under.
    Load();
    pluginLink.WhenClick = [this] { OnDownloadFlash(); };
    helpText.WhenLink = [this](const kit::String&) {
        // The constructor's parameter hides the member of the same name, so the lambda needs
        // this-> to reach the member.
        if (this->client) this->client->SendFeedback();
    };
    actionButton.WhenAction = [this] { OnAction(); };
    cacheOption.WhenChange << [this] { UpdateActionEnabled(); };
    flashOption.WhenChange << [this] { UpdateActionEnabled(); };
    // Closes without Save, so changed ticks are dropped; the close box goes through SaveAndClose
    // instead.
    cancelButton.WhenAction = [this] { Close(); };
    WhenClose = [this] { SaveAndClose(); };
    worker.WhenDone = [this] { OnJobDone(); };
    SetState(IDLE);
    UpdateActionEnabled();
}

FixGameWnd::~FixGameWnd() {
    // The time-limit callback captures this, so it must not outlive the window.
    KillTimeCallback(kLimitId);
    DropJob();
}

void FixGameWnd::Build() {
    SetRect(0, 0, kWidth, kHeight);
    Add(cancelButton.RightPos(11, 69).BottomPos(6, 22));
    ctrls::BindButton(cancelButton, "cfgwnd_button");
    cancelButton.SetLabel("取消");
    Add(actionButton.LeftPos(188, 112).TopPos(180, 34));
    actionButton.SetFont(kit::StdFont().Bold().Height(12));
    Add(cacheOption.LeftPos(83, 270).TopPos(114, 15));
    cacheOption.SetLabel("清理游戏缓存（清理后需要重新开启游戏窗口）");
    cacheOption.SetKey(qvbase::kFixGameCookie.key);
    Add(flashOption.LeftPos(83, 100).TopPos(139, 15));
    flashOption.SetLabel("修复flash插件");
    flashOption.SetKey(qvbase::kFixGameFlash.key);
    Add(heading.LeftPos(33, 90).TopPos(62, 13));
    heading.SetText("常见问题修复：").SetFont(kit::StdFont().Bold().Height(12));
    Add(symptomText.HSizePos(58, 37).TopPos(90, 13));
    symptomText.SetText("游戏时黑屏、白屏、加载不成功等问题");
    Add(firstRule.HSizePos(290, 0).TopPos(96, 2));
    firstRule.SetImage(SkinImage("game_trouble_title"));
    Add(statusText.HSizePos(152, 10).TopPos(144, 47));
    Add(statusPicture.LeftPos(55, 75).TopPos(137, 59));
    Add(secondHeading.HSizePos(58, 37).TopPos(252, 13));
    secondHeading.SetText("游戏加载过慢");
    Add(secondRule.HSizePos(161, 0).TopPos(256, 2));
    secondRule.SetImage(SkinImage("game_warning_title"));
    Add(adviceText.HSizePos(108, 10).TopPos(278, 13));
    adviceText.SetText("在线下载、视频、音乐均会影响您的加载速度，建议退出后再试。");
    Add(helpText.LeftPos(108, 318).TopPos(320, 20));
    helpText.NoSb();
    helpText.SetQTF("[2@(165.165.165) 如果修复没有解决您的问题，你还可以向我们[^feedback^ 提交问题]]");
    Add(pluginLink.LeftPos(198, 72).TopPos(139, 15));
    pluginLink.SetText("获取最新插件");
    pluginLink.SetLinkInk(kLinkInk);
    pluginLink.SetFont(kit::StdFont().Height(12));
}

void FixGameWnd::UpdateActionEnabled() { actionButton.Enable(cacheOption.Get() || flashOption.Get()); }

// While a repair runs the button stops it; in IDLE or FINISHED it starts one.
void FixGameWnd::OnAction() { SetState(state == REPAIRING ? FINISHED : REPAIRING); }

void FixGameWnd::OnDownloadFlash() {
    statTool.AddEvent("wnd_downflash", 1);
    std::string page = qvbase::Config::Instance().GetString(qvbase::kFlashDownloadUrl.key);
    kit::LaunchUrl(page.empty() ? std::string(qvbase::kFlashDownloadUrl.fallback) : page);
}

void FixGameWnd::SaveAndClose() {
    Save();
    Close();
}

void FixGameWnd::OnJobDone() {
    // A repair that was stopped or timed out is already judged, so a completion arriving in
    // FINISHED changes nothing.
    if (state == REPAIRING) SetState(FINISHED);
}

void FixGameWnd::SetState(int s) {
    if (s == IDLE) {
        ctrls::BindButton(actionButton, "fix_btn");
        actionButton.SetLabel("立即修复");
        statusText.Hide();
        statusPicture.Hide();
    } else if (s == REPAIRING) {
        // The hidden options keep their values, so a retry from FINISHED repeats the same choice.
        cacheOption.Hide();
        flashOption.Hide();
        pluginLink.Hide();
        statusText.Show();
        statusPicture.Show();
        statusText.SetText("正在修复，请稍后...");
        statusPicture.SetImage(SkinImage("fixing_game"));
        ctrls::BindButton(actionButton, "stopfix_btn");
        actionButton.SetLabel("停止修复");
        StartJob();
        RecordRepairEvent();
    } else if (s == FINISHED) {
        ctrls::BindButton(actionButton, "refix_btn");
        actionButton.SetLabel("重新修复");
        bool succeeded = false;
        if (job) {
            // The lock is confined to this block because DropJob below takes it again.
            qvbase::MutexProxy::ScopedLock hold(worker.GetMutex());
            // Every requested bit must be done: with 0x11 requested and only 0x10 done the repair
            // failed. A stop before the job has written its outcome finds 0 and fails too.
            succeeded = job->requested != 0 && job->done == job->requested;
        }
        statusText.SetText(succeeded ? "恭喜您！修复已完成" : "很遗憾，本次修复失败，请稍后再试");
        statusPicture.SetImage(SkinImage(succeeded ? "fix_succeed" : "fix_failed"));
        if (!succeeded) statTool.AddEvent("wnd_fix_failed", 1);
        DropJob();
    }
    state = s;
}

void FixGameWnd::RecordRepairEvent() {
    std::string suffix = "nogame";
    DataManager* store = client ? client->GetStore() : nullptr;
    if (store && tab && tabUrl) {
        // The address is read now, not when the window opened. A game with id 101 gives
        // "wnd_fix-101"; a missing store, closed tab or unknown address leaves "nogame".
        if (AppItem* game = store->FindGroupAppByUrl(tabUrl(), client->GetSiteDomain()))
            suffix = std::to_string(game->id);
    }
    statTool.AddEvent("wnd_fix-" + suffix, 1);
}

void FixGameWnd::StartJob() {
    DropJob();
    job = std::make_shared<FixInfo>();
    if (flashOption.Get()) job->requested |= FixInfo::kFlash;
    if (cacheOption.Get()) job->requested |= FixInfo::kCache;
    std::shared_ptr<CacheClearer> clearer;
    if ((job->requested & FixInfo::kCache) && startClearing) clearer = startClearing(tab);
    // The job captures the shared record and the clearer, not the window, so both stay valid after
    // the window drops its own reference.
    qvbase::AsyncWorker::Job<FixInfo> run = [record = job, clearer](FixInfo* data, std::atomic<bool>&,
                                                                    const qvbase::MutexProxy& mutex) {
        if (!data) return;  // let go before it started
        int requested;
        {
            qvbase::MutexProxy::ScopedLock hold(mutex);
            record->running = true;
            record->done = 0;
            requested = record->requested;
        }
        int done = 0;
        // Clear may block, so it runs without the lock, which the GUI thread needs in SetState and
        // DropJob.
        if ((requested & FixInfo::kCache) && clearer && clearer->Clear()) done |= FixInfo::kCache;
        // The Flash step does no work and counts as done whenever it was requested.
        if (requested & FixInfo::kFlash) done |= FixInfo::kFlash;
        qvbase::MutexProxy::ScopedLock hold(mutex);
        record->done = done;
        record->running = false;
        if (record->deleteWhenDone) LOG(LS_INFO) << "fixgamedlg: a repair ended after its window let go of it";
    };
    worker.Start(run, job.get());
    // This limit is shorter than the clearer's own wait of 10000 ms, so a silent host fails the
    // repair at 2000 ms while the worker may still be waiting. OnJobDone has to read the record
    // before DropJob lets it go.
    KillSetTimeCallback(kLimitMs, [this] {
        OnJobDone();
        DropJob();
    }, kLimitId);
}

// The window lets go of its job: a running job keeps the record until it ends.
void FixGameWnd::DropJob() {
    KillTimeCallback(kLimitId);
    if (job) {
        qvbase::MutexProxy::ScopedLock hold(worker.GetMutex());
        if (job->running) job->deleteWhenDone = true;
    }
    job.reset();
    worker.Stop();
}

}  // namespace lobby
