/*
 * Builds a session for user 10001 with three demo games and opens the secondary windows on it. The
 * constructor prepares skin, settings, network, browser host and store before it creates the
 * advertisements, and the destructor removes windows before the network they may use. Windows
 * opened here stay owned by the session or the kit, so callers get borrowed pointers. What the
 * windows report is added as text to calls, in order, for tests to compare.
 */
#include "tests/secondary_windows/WindowsSession.h"

#include <stdlib.h>

#include <filesystem>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "net/http/NetSettings.h"
#include "skin/builtin/SkinLoading.h"
#include "sys/thread/Thread.h"

namespace lobby::example {

// With LOBBY_BINARY_DIR set to /out this gives /out/bin; otherwise it is the folder of the running
// program, found through Linux's /proc link.
std::string BinDir() {
    if (const char* b = std::getenv("LOBBY_BINARY_DIR")) return std::string(b) + "/bin";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

GamePage::GamePage(const std::string& url) {
    Title("game");
    SetRect(40, 40, 480, 320);
    Add(page.SizePos());
    page.Navigate(url.c_str());
}

WindowsSession::WindowsSession(const std::string& configDir, const std::string& proxy) : network(!proxy.empty()) {
    skin::InitSkinSystem();
    skin::LoadDefaultSkin();
    qvbase::Config& config = qvbase::Config::Instance();
    config.Set(qvbase::kRunConfigDir.key, configDir);
    config.Set(qvbase::kRunBin.key, BinDir());
    sys::ThreadManager::WrapCurrentThread();
    if (network) {
        net::SetProxy(proxy);
        // SetProxy acts in this process only; browser hosts are processes of their own and get the
        // address through the environment they inherit.
        setenv("TLBROWSER_PROXY", proxy.c_str(), 1);
        qvbase::HttpKeeper::Init("", 0, false);
    }
    ctrls::BrowserCtrl::SetHostProgram(BinDir() + "/tlbrowser");
    jingle.Install();
    store = std::make_unique<DataManager>("10001");
    store->Load();
    // Comes after Load, so the demo games are in place whatever the folder held. ShowReminders
    // relies on there being at least three.
    store->SetApps({AppItem{101, "http://img.site.test/icons/101s.png", "", "星海传说", "http://g.site.test/101/"},
                    AppItem{102, "http://img.site.test/icons/102s.png", "", "三国风云", "http://g.site.test/102/"},
                    AppItem{103, "http://img.site.test/icons/103s.png", "", "梦幻西游", "http://g.site.test/103/"}});
    AppGroup root, group;
    group.items = store->apps;
    root.subgroups.push_back(group);
    store->SetGroupTree(root);
    reminders.join = [this](int id) { calls.push_back("open " + std::to_string(id)); };
    reminders.dismiss = [this](int id, bool on) { calls.push_back("mark " + std::to_string(id) + (on ? " on" : " off")); };
    ads.Create();
}

WindowsSession::~WindowsSession() {
    ads.Destroy();
    addFriend.reset();
    repair.reset();
    if (settings) delete settings.Get();
    // Deletions still queued are carried out now, while the downloader and the keeper below still
    // exist.
    kit::Ctrl::ProcessDeferredDeletes();
    if (network) {
        qvbase::CachedImageDownloader::Instance().Clear();
        qvbase::HttpKeeper::Shutdown();
        net::SetProxy({});
    }
}

TipWindow* WindowsSession::ShowReminders() {
    kit::Time due(2021, 6, 1, 20, 30, 0);
    // One tip with brackets, one empty and one with a time in it, so the pop-up also meets a
    // reminder without text.
    const char* tips[] = {"记得领取每日礼包 [限时]", "", "帮会战 20:30 开始，集合！"};
    for (int i = 0; i < 3; ++i) {
        const AppItem& game = store->apps[i];
        reminders.Show(AppTimer{game.id, due, 0, tips[i], game.name}, game);
    }
    return reminders.Get();
}

FixGameWnd* WindowsSession::OpenRepair(ctrls::BrowserCtrl* page, const std::string& url) {
    // The address is copied into the callback, which lives on in the window after this call has
    // returned.
    repair = std::make_unique<FixGameWnd>(this, page, [url] { return url; });
    repair->CenterScreen();
    repair->Open();
    return repair.get();
}

ConfigWindow* WindowsSession::OpenSettings() { return ConfigWindow::OpenFromMenu(settings); }

userlist* WindowsSession::OpenAddFriend(const std::string& cookies) {
    addFriend = std::make_unique<userlist>(this, store.get(), cookies.c_str(), "http://g.site.test/101/", "星海传说");
    addFriend->WhenMessage = [this](kit::String text) { calls.push_back("message " + std::string(text)); };
    addFriend->WhenBatchSent = [this] { calls.push_back("batch"); };
    addFriend->WhenClosed = [this] { calls.push_back("closed"); };
    addFriend->SetRect(0, 0, userlist::kWidth, userlist::kTallHeight);
    addFriend->CenterScreen();
    addFriend->Open();
    return addFriend.get();
}

void WindowsSession::StartAds() { ads.StartCallback()(); }

}  // namespace lobby::example
