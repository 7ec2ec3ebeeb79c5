// The post-update work (launchers of the former name, its autostart entry, the change list),
// feedback, the guest session, the quick registration, further lobby processes and the first
// values of the lobby's settings.
#include <unistd.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "ctrls/prompt/UpdatePromptWnd.h"
#include "kit/core/Path.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/client/Client.h"
#include "lobby/client/FormerName.h"
#include "lobby/client/Relaunch.h"
#include "lobby/client/SessionTexts.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/login/RegistrationWnd.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/profile/Userdownload.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "sys/desktop/Autostart.h"
#include "sys/file/WholeFile.h"
#include "sys/log/Logging.h"
#include "tavlin/weblogin/WebLogin.h"

namespace lobby {
namespace {

constexpr char kChangeListName[] = "update.temp";

bool UpdateWorkDone() { return qvbase::Config::Instance().Read(qvbase::kUpdateRenotify) == "off"; }

}  // namespace

void Client::FixShortcuts() {
    if (!UpdateWorkDone()) RenameFormerLaunchers(UserLauncherFolders());
}

void Client::RemoveOldAutorun() {
    if (!UpdateWorkDone()) RemoveFormerAutorun(sys::UserAutostartFolder());
}

bool Client::CheckUpdate() {
    if (UpdateWorkDone()) return false;
    const std::string path = kit::AppendFileName(qvbase::Config::Instance().Read(qvbase::kRunBin), kChangeListName);
    std::string changeList;
    if (!sys::ReadWholeFile(path, changeList)) return false;
    std::optional<std::string> notes = UpdateNotesQtf(changeList);
    if (!notes) return false;
    UpdatePromptWnd* prompt = updatePromptWindow;
    if (!prompt || !prompt->IsOpen()) {
        delete prompt;
        prompt = new UpdatePromptWnd(*notes, kUpdateVersionText);
        updatePromptWindow = prompt;
    }
    kit::Rect area = kit::GetWorkArea();
    kit::Size size = prompt->GetStdSize();
    prompt->Sizeable(false);
    prompt->SetRect(kit::Rect(area.right - size.cx, area.bottom - size.cy, area.right, area.bottom));
    prompt->Open();
    unlink(path.c_str());
    qvbase::Config::Instance().Write(qvbase::kUpdateRenotify, "off");
    LOG(LS_INFO) << "update notes shown";
    return true;
}

void Client::SendFeedback() {
    std::string address = FeedbackAddress(sites.FeedbackPage(), kClientVersion,
                                          qvbase::Config::Instance().Read(qvbase::kRunSysVersion),
                                          HoldsLogin() ? webLogin->uid : 0);
    kit::LaunchUrl(MakeTransferUrl(address));
    statTool.AddEvent("user_report", 1);
}

void Client::StartGuestSession() {
    guest = true;
    loggedIn = false;
    CreateMainWindow();
    if (!mainWindow) return;
    EndReminders();
    store = std::make_unique<DataManager>("null_id");
    if (!store->Load()) return;
    reminders = std::make_unique<ReminderWindows>(store.get(), this);
    reminders->SignalFired.connect(this, &Client::OnAppTimerFired);
    mainWindow->AttachStore(store.get());
    if (mainWindow->GetTabCount() == 0) mainWindow->OpenGameTabIfReady(sites.HotGamesPage(), cookieText);
    SetTrayImage("main_icon16");
    store->SignalAppsChanged(store->apps);
    StartAppDownload();
    if (LoginWindow* login = loginWindow) login->Hide();
    LOG(LS_INFO) << "guest session started";
}

void Client::OpenRegistration() {
    if (RegistrationWnd* open = registrationWindow) {
        open->Overlap();
        return;
    }
    auto* window = new RegistrationWnd(this, webLogin.get());
    registrationWindow = window;
    window->browser.Navigate(sites.RegistrationPage() + statTool.GetParam("subver"));
    window->WhenClose = [this] { CloseRegistration(); };
    window->SetRect(kit::Rect(kit::Point(0, 0), window->GetStdSize()));
    window->CenterScreen();
    window->Open();
}

void Client::CloseRegistration() {
    RegistrationWnd* window = registrationWindow;
    registrationWindow = nullptr;
    if (!window) return;
    window->Close();
    window->DeleteLater();
}

void Client::RelaunchNonAutomatic() { StartLobbyProcess(NonAutomaticArguments(LobbyProgramPath())); }

void Client::RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) {
    StartLobbyProcess(RegisteredArguments(LobbyProgramPath(), ticket, uid, name));
}

void Client::WaitForPreviousInstance(int n) {
    if (n < 0) return;
    multiLoginMutex.Create(std::to_string(n));
    if (n == 0) return;
    WaitForPreviousProcess(std::to_string(n - 1), waitClock);
}

void Client::ReleaseMultiLoginMutex() { multiLoginMutex.Close(); }

void Client::StoreMultiAccountInfo() {
    if (!store || !webLogin || !userDownload) return;
    DataManager shared("null_id");
    if (!shared.Load()) return;
    const tavlin::Account& account = webLogin->account;
    kit::Image photo = headImage ? headImage->image : kit::Image();
    shared.SaveAccountAndRow({account.name, store->userName, account.passwd, false}, photo,
                             [this](bool saved) { if (!saved) ReportSaveFailure("the saved account's picture and name"); },
                             this);
}

void Client::ApplySettingDefaults() { qvbase::Config::Instance().SeedDefaults(); }

}  // namespace lobby
