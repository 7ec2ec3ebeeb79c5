// Prompts and menus with their real nested loop on the display (the headless desktop without
// one), and the program re-entered during them: another tab's failed page, a timer, SIGTERM, a
// quit from the menu, a logout. Whatever ran the loop goes on afterwards only with what is still
// alive (the sanitizers see to the rest).
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "ctrls/prompt/Prompt.h"
#include "ctrls/prompt/PromptScript.h"
#include "lobby/client/QuitOnSignals.h"
#include "lobby/client/SiteProbe.h"
#include "lobby/client/test/ClientHarness.h"
#include "lobby/reminders/ReminderWindows.h"
#include "lobby/reminders/SetTimerWindow.h"
#include "lobby/login/LoginCtrl.h"
#include "lobby/login/LoginWindow.h"
#include "lobby/settings/ConfigWindow.h"
#include "kit/ctrls/MenuBar.h"
#include "kit/ctrls/MenuPopUp.h"
#include "lobby/client/MainWindowActions.h"
#include "kit/host/Host.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/GLibPump.h"

namespace lobby::test {
namespace {

constexpr char kFailingPage[] = "http://site.test/x";

enum class Reentry { kFailedPage, kTimer, kSigterm, kQuitFromMenu, kLogout };

const char* NameOf(Reentry r) {
    switch (r) {
        case Reentry::kFailedPage: return "AnotherTabsPageFails";
        case Reentry::kTimer: return "ATimer";
        case Reentry::kSigterm: return "Sigterm";
        case Reentry::kQuitFromMenu: return "AQuitFromTheMenu";
        case Reentry::kLogout: return "ALogout";
    }
    return "";
}

class ModalReentry : public ClientTest, public ::testing::WithParamInterface<Reentry> {
protected:
    void SetUp() override {
        // The windows and the prompts' loops on the display, where one is given.
        if (testsupport::HasXDisplay()) kit::host::SetBackend(kit::host::Backend::GTK);
        ASSERT_NO_FATAL_FAILURE(ClientTest::SetUp());
        client->SetPromptShower(&Client::ShowSkinnedPrompt);  // the real prompt
        // A script that never answers would hang the run: a real-time bound closes the prompt.
        bound = g_timeout_add_seconds(60, &ModalReentry::CloseOpenPrompts, nullptr);
    }
    void TearDown() override {
        g_source_remove(bound);
        ctrls::SetPromptScript({});
        ClientTest::TearDown();
        kit::test::UseHeadless();
    }
    static gboolean CloseOpenPrompts(gpointer) {
        for (kit::Ctrl* top : kit::Ctrl::GetTopCtrls())
            if (auto* d = dynamic_cast<ctrls::PromptDlgWnd__*>(top)) d->Break(-99);
        return G_SOURCE_CONTINUE;
    }
    // The prompts shown, each re-entering the program once and then answering 1.
    void ScriptPrompts() {
        ctrls::SetPromptScript([this](ctrls::PromptShown& p) -> std::optional<int> {
            shown.push_back(p.qtf.ToString());
            if (testsupport::HasXDisplay()) {
                EXPECT_EQ(kit::host::GetBackend(), kit::host::Backend::GTK) << "the prompt is on the display";
            }
            Reenter(GetParam());
            return 1;
        });
    }
    void Reenter(Reentry how) {
        switch (how) {
            case Reentry::kFailedPage:
                client->KeepSessionAlive(kFailingPage);
                break;
            case Reentry::kTimer:
                pump->Step(kPassportCheckMs);
                break;
            case Reentry::kSigterm: {
                // With a menu open the quit closes it and waits for the main loop.
                QuitOnSignals signals(*client);
                std::raise(SIGTERM);
                EXPECT_TRUE(testsupport::RunLoopUntil([&] { return peer().quitting() || peer().afterMenu().Exists(); }));
                break;
            }
            case Reentry::kQuitFromMenu:
                Choose([this](kit::Bar& bar) { client->BuildTrayMenu(bar); }, "退出");
                break;
            case Reentry::kLogout:
                if (client->IsLoggedIn())
                    Choose([this](kit::Bar& bar) { client->BuildTrayMenu(bar); }, "切换帐号");
                else
                    peer().webLogin()->Logout();
                break;
        }
    }
    void FailTheSite() {
        for (const char* host : {"g.site.test", "site.test"})
            sim->SetFault(sitesim::FaultSpec("/").Host(host).Status(500));
    }

    guint bound = 0;
    std::vector<std::string> shown;
};

TEST_P(ModalReentry, TheSiteProbesConnectionPrompt) {
    ASSERT_NO_FATAL_FAILURE(LogInAlice());
    FailTheSite();
    ScriptPrompts();
    client->KeepSessionAlive(kFailingPage);
    ASSERT_TRUE(pump->Until([&] { return !shown.empty(); }));
    EXPECT_NE(shown[0].find("连接失败"), std::string::npos);
    ctrls::SetPromptScript({});
    EXPECT_TRUE(pump->Until([&] { return !peer().siteProbe() || peer().siteProbe()->Pending() == 0; }));
}

TEST_P(ModalReentry, TheSetReminderWindowsInputError) {
    ASSERT_NO_FATAL_FAILURE(LogInAlice());
    client->OpenAppTimer(101);
    ASSERT_TRUE(peer().reminders() && peer().reminders()->GetSetTimerWindow());
    kit::Ptr<SetTimerWindow> window = peer().reminders()->GetSetTimerWindow();
    window->hours.SetData(7);
    window->minutes.SetData(kit::Value());  // no number: refused
    ScriptPrompts();
    window->OnAdd();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("超过限制"), std::string::npos);
    if (window) {
        EXPECT_EQ(window->hours.GetData(), kit::Value(0)) << "the time starts again";
    }
}

TEST_P(ModalReentry, TheSettingsWindowsSaveQuestion) {
    ASSERT_NO_FATAL_FAILURE(LogInAlice());
    Choose([this](kit::Bar& bar) { client->BuildTrayMenu(bar); }, "系统设置");
    ASSERT_TRUE(peer().configWindow());
    kit::Ptr<ConfigWindow> window = peer().configWindow();
    window->applyButton.Enable();  // a change not applied yet
    ScriptPrompts();
    window->AskSaveAndClose();
    ASSERT_EQ(shown.size(), 1u);
    if (window) {
        EXPECT_FALSE(window->IsOpen()) << "answered: saved and closed";
    }
}

TEST_P(ModalReentry, TheLoginPanelsDeleteQuestion) {
    tavlin::Account account;
    account.name = "alice";
    peer().accounts()->Update(account);
    client->ShowLoginWindow(true);
    ASSERT_TRUE(peer().loginWindow());
    LoginCtrl& panel = peer().loginWindow()->Panel();
    panel.ReloadAccounts();
    panel.nameBox.SetText("alice");
    ScriptPrompts();
    panel.OnDeleteAccount();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(peer().accounts()->Find("alice") == nullptr, !peer().quitting()) << "deleted when answered";
}

// The main window's drop menu runs its own loop; a notice during it re-enters the program.
TEST_P(ModalReentry, TheMainWindowsDropMenu) {
    ASSERT_NO_FATAL_FAILURE(LogInAlice());
    ASSERT_TRUE(peer().mainWindow() && peer().mainActions());
    bool ran = false;
    kit::PostCallback([&] {
        ran = kit::MenuBar::GetOpenMenu() != nullptr;
        Reenter(GetParam());
        if (kit::MenuPopUp* menu = kit::MenuBar::GetOpenMenu()) menu->Dismiss();
    });
    peer().mainActions()->ShowMainDropMenu();
    EXPECT_TRUE(ran) << "inside the menu's loop";
    pump->Settle();  // what the menu left to the main loop
    if (GetParam() == Reentry::kSigterm) {
        EXPECT_TRUE(peer().quitting());
    }
    ctrls::SetPromptScript({});
}

INSTANTIATE_TEST_SUITE_P(During, ModalReentry,
                         ::testing::Values(Reentry::kFailedPage, Reentry::kTimer, Reentry::kSigterm,
                                           Reentry::kQuitFromMenu, Reentry::kLogout),
                         [](const ::testing::TestParamInfo<Reentry>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace lobby::test
