// A client in the test process against a running sitesim: windows on the headless desktop, its
// blocking requests on counted worker threads with completions pumped here, the kit clock a
// fake one, prompts and browser launches recorded instead of shown, and a private home.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "base/image/CachedImageDownloader.h"
#include "base/keeper/HttpKeeper.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/test/Headless.h"
#include "kit/ctrls/Bar.h"
#include "kit/shell/LaunchUrl.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/browser/Browser.h"
#include "lobby/client/Client.h"
#include "lobby/client/test/ClientPeer.h"
#include "lobby/mainwindow/MainWindow.h"
#include "lobby/stat/LobbyStatToolWithTime.h"
#include "lobby/store/DataManager.h"
#include "login/accounts/AccountManager.h"
#include "skin/builtin/SkinLoading.h"
#include "sys/thread/Thread.h"
#include "tavlin/weblogin/WebLogin.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SiteSimTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorkerPump.h"

namespace lobby::test {

class ClientTest : public testsupport::SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        kit::test::UseHeadless();
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        sys::ThreadManager::WrapCurrentThread();
        qvbase::HttpKeeper::Init("", 0, false);
        statTool.baseUrl = "http://stat.site.test/";
    }
    static void TearDownTestSuite() {
        qvbase::HttpKeeper::Shutdown(10000);
        SiteSimTest::TearDownTestSuite();
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        // A private runtime folder, so the named locks stay out of other tests' way.
        std::filesystem::create_directory(home.File("run"));
        std::filesystem::permissions(home.File("run"), std::filesystem::perms::owner_all);
        sim->Reset();
        sim->ProxyGet("www", "/__login/reset");
        for (const char* sub : {"data", "config", "run", "bin"}) std::filesystem::create_directory(home.path / sub);
        std::filesystem::permissions(home.path / "run", std::filesystem::perms::owner_all);
        qvbase::Config& config = qvbase::Config::Instance();
        config.Set(qvbase::kRunConfigDir.key, home.File("data"));
        config.Set(qvbase::kRunBin.key, home.File("bin"));
        config.Set(qvbase::kBossKeyEnabled.key, 0);        // no desktop-wide key grabs in tests
        config.Set(qvbase::kUpdateHost.key, "http://127.0.0.1:1");  // the service updater fails at once
        for (const char* key : {qvbase::kUpdateRenotify.key, qvbase::kNoCloseTip.key, qvbase::kExitMode.key}) config.Set(key, "");
        config.Set(qvbase::kUpdateRenotify.key, "off");
        statTool.counters.clear();
        pump = std::make_unique<testsupport::WorkerPump>(sim->ProxyUrl());
        kit::SetUrlOpener([this](const std::vector<std::string>& argv) {
            launched.push_back(argv.back());
            return true;
        });
        client = std::make_unique<Client>();
        client->SetPromptShower([this](const Client::PromptRequest& p) { prompts.push_back(p); });
    }

    void TearDown() override {
        client.reset();
        kit::Ctrl::ProcessDeferredDeletes();
        qvbase::CachedImageDownloader::Instance().Clear();
        FinishReports();
        pump.reset();
        kit::SetUrlOpener({});
    }

    // Results of requests on the network thread (statistics, pictures) delivered here.
    static void DeliverNetworkResults() {
        while (sys::ThreadManager::CurrentThread()->ProcessMessages(0)) {
        }
    }
    // Every statistics report sent so far has arrived, so none reaches the next test's record.
    static void FinishReports() {
        StatSender& sender = statTool.Sender();
        for (int round = 0; round < 2000 && (sender.InFlight() || sender.Waiting()); ++round)
            sys::ThreadManager::CurrentThread()->ProcessMessages(10);
    }

    // Saves the account to log in automatically and starts the client's automatic login.
    bool AutoLogin(const std::string& name, const std::string& password) {
        tavlin::Account account;
        account.name = name;
        account.passwd = password;
        peer().accounts()->Update(account);
        return client->StartAutoLogin();
    }
    // Logs the demo account in and waits until both catalogue downloads are in the store.
    void LogInAlice() {
        ASSERT_TRUE(AutoLogin("alice", "demo-alice-1"));
        ASSERT_TRUE(pump->Until([&] { return client->IsLoggedIn() && CatalogueIn(); })) << PromptTexts();
    }
    // Both lists came in: the user's own games (the built-in defaults stand in the store until
    // then, so a full store alone does not tell) and the game groups.
    bool CatalogueIn() const {
        auto finished = [](const std::unique_ptr<AppDownloader>& d) { return d && d->state == 2; };
        return peer().store() && finished(peer().menuListDownloader()) && finished(peer().gameListDownloader()) &&
               !peer().store()->apps.empty() && !peer().store()->groupTree.subgroups.empty() &&
               peer().store()->apps.front().id == 101;
    }

    // The opening address and the cookie text of each tab of the main window, in the strip's order.
    std::vector<std::string> Tabs() const {
        return EachTab([](const Browser& b) { return b.initialUrl.ToString(); });
    }
    std::vector<std::string> TabCookies() const {
        return EachTab([](const Browser& b) { return b.cookies.ToString(); });
    }
    std::vector<std::string> EachTab(const std::function<std::string(const Browser&)>& field) const {
        std::vector<std::string> out;
        if (MainWindow* main = peer().mainWindow())
            for (int i = 0; i < main->GetTabCount(); ++i) out.push_back(field(*main->GetTabBrowser(i)));
        return out;
    }

    // The entries of a menu: texts, "-" for separators, "帮助>" for a submenu.
    static std::string Entries(const std::function<void(kit::Bar&)>& build) {
        kit::Bar bar;
        build(bar);
        std::string out;
        for (int i = 0; i < bar.GetItemCount(); ++i) {
            const kit::Bar::Item& item = bar.GetItem(i);
            out += (out.empty() ? "" : " ") + (item.separator ? std::string("-") : item.text + (item.IsSubMenu() ? ">" : ""));
        }
        return out;
    }
    // Chooses the entry as the menu would, then lets the loop run what it posted (entries that
    // take windows down run from the loop).
    static void Choose(const std::function<void(kit::Bar&)>& build, const std::string& text) {
        kit::Bar bar;
        build(bar);
        for (int i = 0; i < bar.GetItemCount(); ++i)
            if (bar.GetItem(i).text == text) {
                bar.GetItem(i).action();
                kit::ProcessTimeCallbacks();
                return;
            }
        ADD_FAILURE() << "no entry " << text;
    }

    // The client's private state.
    ClientPeer peer() const { return ClientPeer(*client); }

    std::string PromptTexts() const {
        std::string all;
        for (const auto& p : prompts) all += p.title + "|" + p.image + "|" + p.qtf + "\n";
        return all;
    }
    // Waits until the site received count requests for path, delivering the network thread's
    // results meanwhile (the statistics sender keeps two reports in flight).
    bool WaitForReports(const std::string& path, int64_t count) {
        for (int round = 0; round < 2000; ++round) {
            sys::ThreadManager::CurrentThread()->ProcessMessages(10);
            if (sim->Hits(path) >= count) return true;
        }
        return false;
    }
    // The statistics reports the site received whose events include the code.
    size_t Reports(const std::string& path, const std::string& code) {
        DeliverNetworkResults();
        size_t n = 0;
        for (const auto& r : sim->Requests(path))
            if (r.query.find(code) != std::string::npos) ++n;
        return n;
    }

    testsupport::TempDir home{"client"};
    testsupport::ScopedEnv dataHome{"XDG_DATA_HOME", home.File("data")};
    testsupport::ScopedEnv configHome{"XDG_CONFIG_HOME", home.File("config")};
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", home.File("run")};
    testsupport::ScopedEnv homeVar{"HOME", home.path.string()};
    std::unique_ptr<testsupport::WorkerPump> pump;
    std::unique_ptr<Client> client;
    std::vector<Client::PromptRequest> prompts;
    std::vector<std::string> launched;
};

}  // namespace lobby::test
