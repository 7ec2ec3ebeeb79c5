// What a session keeps and what it ends: a quit with an advertisement open, reminders written as
// they change, a full disk told once, and a refresh that fetches a failed game list again.
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "base/threading/OrderedWriter.h"
#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptScript.h"
#include "kit/host/Host.h"
#include "kit/image/PNGEncoder.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/richtext/RichText.h"
#include "lobby/ads/Ads.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/settings/ConfigWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullDisk.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/FileText.h"

namespace lobby::test {
namespace {

// An advertisement's page view whose host never starts.
struct StillAdPage : ctrls::BrowserCtrl {
    void State(int reason) override {
        if (reason != OPEN && reason != CLOSE) ctrls::BrowserCtrl::State(reason);
    }
};

class SessionSaves : public ClientTest {
protected:
    void TearDown() override {
        WebWnd::SetBrowserFactory(nullptr);
        ClientTest::TearDown();
    }
    // The advertisement pop-up of the session, as the scan would open it.
    void ShowAdvertisement() {
        WebWnd::SetBrowserFactory([] { return std::make_unique<StillAdPage>(); });
        auto* ad = new NormalAd_;
        ad->url = "http://ads.site.test/1.html";
        ad->timeout = 30;
        AdsManager* manager = peer().ads()->GetManager();
        manager->AddAd(ad);
        manager->Notify(nullptr);
    }
    std::vector<AppTimer> StoredReminders(int appId) {
        DataManager reread("10001");
        reread.Load();
        const std::vector<AppTimer>* list = reread.FindAppTimers(appId);
        return list ? *list : std::vector<AppTimer>{};
    }
    static gboolean GiveUp(gpointer timedOut) {
        *static_cast<bool*>(timedOut) = true;
        kit::Ctrl::EndLoop();
        return G_SOURCE_REMOVE;
    }
};

// The real loop: the advertisement's window goes with the quit, and the loop ends by the
// client's decision although a window it does not own is still open.
TEST_F(SessionSaves, QuitWithAnAdvertisementOpenEndsTheLoop) {
    LogInAlice();
    ShowAdvertisement();
    ASSERT_TRUE(peer().ads()->GetUi()->GetWindow());
    kit::TopWindow other;
    other.SetRect(0, 0, 100, 100);
    other.Open();
    int ended = 0;
    client->WhenQuit = [&] {
        ++ended;
        kit::Ctrl::EndLoop();
    };
    bool timedOut = false;
    guint bound = g_timeout_add_seconds(30, &SessionSaves::GiveUp, &timedOut);
    kit::PostCallback([&] { client->Quit(); });
    kit::Ctrl::EventLoop();
    if (!timedOut) g_source_remove(bound);
    EXPECT_FALSE(timedOut) << "the loop ran on after the quit";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(peer().ads()->GetUi(), nullptr) << "the advertisements went with the quit";
    kit::Ctrl::ProcessDeferredDeletes();
    EXPECT_EQ(kit::Ctrl::GetTopCtrls(), std::vector<kit::Ctrl*>{&other}) << "only the test's own window is left";
    other.Close();
}

// A reminder reaches the store when it is added and leaves it when it is removed, without a quit.
TEST_F(SessionSaves, RemindersAreWrittenAsTheyChange) {
    LogInAlice();
    AppTimer later{105, kit::GetSysTime() + 600, 0, "later", "仙剑奇缘"};
    peer().store()->AddAppTimer(later);
    ASSERT_EQ(StoredReminders(105).size(), 1u) << "written when added";
    EXPECT_EQ(StoredReminders(105)[0].tip, "later");
    peer().store()->RemoveAppTimer(later);
    EXPECT_TRUE(StoredReminders(105).empty()) << "written when removed";
    EXPECT_TRUE(prompts.empty()) << PromptTexts();
}

// "刷新游戏列表" fetches the menu list and, when its download failed, the game list too.
TEST_F(SessionSaves, RefreshFetchesAFailedGameListAgain) {
    sim->SetFault(sitesim::FaultSpec("/zuviduzedu/gamelist").Status(503).Times(AppDownloader::kMaxRetries + 1));
    ASSERT_TRUE(AutoLogin("alice", "demo-alice-1"));
    auto& games = peer().gameListDownloader();
    // Between its attempts the download is finished too: its last one has failed.
    ASSERT_TRUE(pump->Until([&] { return games && games->failed && peer().menuListDownloader()->state == 2; }));
    EXPECT_EQ(sim->Hits("/zuviduzedu/gamelist"), AppDownloader::kMaxRetries + 1);
    EXPECT_TRUE(peer().store()->groupTree.subgroups.empty());
    auto before = sim->Hits("/zuviduzedu/gamelist");

    Choose([&](kit::Bar& bar) { client->BuildSubDropMenu(bar); }, "刷新游戏列表");
    ASSERT_TRUE(pump->Until([&] { return CatalogueIn(); })) << "the game list came on the refresh";
    EXPECT_EQ(sim->Hits("/zuviduzedu/gamelist"), before + 1);
    EXPECT_FALSE(games->failed);

    // Once it came, a refresh leaves it.
    Choose([&](kit::Bar& bar) { client->BuildSubDropMenu(bar); }, "刷新游戏列表");
    ASSERT_TRUE(pump->Until([&] { return peer().menuListDownloader()->state == 2; }));
    EXPECT_EQ(sim->Hits("/zuviduzedu/gamelist"), before + 1);
}

// A full disk (files may not grow past their size): the reminders and the settings are not
// written, what was on disk stays, and the user is told once; with room again the next saves
// write everything.
TEST_F(SessionSaves, AFullDiskIsToldOnceAndTheNextSaveWrites) {
    qvbase::Config& config = qvbase::Config::Instance();
    const std::string confPath = home.File("data/lobby.conf");
    config.Set(qvbase::kRunConfigFile.key, confPath);
    ASSERT_TRUE(config.Flush());
    LogInAlice();
    peer().store()->AddAppTimer(AppTimer{105, kit::GetSysTime() + 600, 0, "kept", "仙剑奇缘"});
    const std::string confBefore = testsupport::ReadText(confPath);
    auto storeSize = std::filesystem::file_size(DataManager::GetDbPath("10001"));

    qvbase::OrderedWriter::Stores().Flush();  // the writer thread holds no lock across the fork
    int status = testsupport::RunInChild([&] {
        testsupport::FullDiskAbove disk(storeSize + 512);
        for (int i = 0; i < 30; ++i)
            peer().store()->AddAppTimer(AppTimer{105, kit::GetSysTime() + 700 + i, 0, std::string(1000, 'x'), "仙剑奇缘"});
        client->OpenSettingsWindow();
        config.Set("test.filler", std::string(storeSize + 1024, 'f'));
        peer().configWindow()->OnOk();
        qvbase::OrderedWriter::Stores().Flush();  // the reminders' failures are posted
        kit::ProcessTimeCallbacks();
        if (prompts.size() != 1 || prompts[0].qtf != kit::DeQtf(kSaveFailedText)) return 1;
        if (StoredReminders(105).size() != 1 || testsupport::ReadText(confPath) != confBefore) return 2;

        disk.Lift();
        config.Set("test.filler", "");
        peer().store()->AddAppTimer(AppTimer{105, kit::GetSysTime() + 800, 0, "room", "仙剑奇缘"});
        if (!config.Flush()) return 3;
        qvbase::OrderedWriter::Stores().Flush();
        kit::ProcessTimeCallbacks();
        if (prompts.size() != 1) return 4;
        return StoredReminders(105).size() == 32 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not one prompt, 2: the disk's content changed, 3, 5: no save with "
                                          "room again, 4: told twice";
    config.Set(qvbase::kRunConfigFile.key, "");
}

// The failure's prompt is the kit's skinned one, with its own loop, on the display where one is
// given (pictured as save-failed-prompt.png); a second failure shows nothing more.
class SessionSavesOnDisplay : public SessionSaves {
protected:
    void SetUp() override {
        if (testsupport::HasXDisplay()) kit::host::SetBackend(kit::host::Backend::GTK);
        ASSERT_NO_FATAL_FAILURE(SessionSaves::SetUp());
        client->SetPromptShower(&Client::ShowSkinnedPrompt);
    }
    void TearDown() override {
        ctrls::SetPromptScript({});
        SessionSaves::TearDown();
        kit::test::UseHeadless();
    }
};

TEST_F(SessionSavesOnDisplay, TheFailureIsToldInTheSkinnedPromptOnce) {
    LogInAlice();
    std::vector<std::string> shown;
    ctrls::SetPromptScript([&](ctrls::PromptShown& p) -> std::optional<int> {
        shown.push_back(p.title.ToString() + "|" + p.qtf.ToString());
        for (int i = 0; i < 50; ++i) {
            kit::Ctrl::ProcessEvents();
            g_usleep(10000);
        }
        kit::Image picture = kit::CaptureScreen(p.window.GetScreenRect());
        EXPECT_FALSE(picture.IsEmpty());
        const char* dir = std::getenv("LOBBY_BINARY_DIR");
        kit::PNGEncoder().SaveFile(std::string(dir ? dir : ".") + "/save-failed-prompt.png", picture);
        return 1;
    });
    client->ReportSaveFailure("reminders");
    client->ReportSaveFailure("the settings");
    kit::ProcessTimeCallbacks();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::string("提示|") + kit::DeQtf(kSaveFailedText));
}

}  // namespace
}  // namespace lobby::test
