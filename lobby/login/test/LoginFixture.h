#pragma once
// The login windows' tests without a display: a private configuration and data folder (the
// saved accounts, the "null_id" store, lobbyma.conf), the built-in skin, a fake kit clock,
// prompts answered by the test, and a client that records what the windows ask of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/TimeCallback.h"
#include "kit/ctrl/test/Headless.h"
#include "kit/image/ImageBuffer.h"
#include "lobby/login/LoginHost.h"
#include "lobby/login/LoginPrompt.h"
#include "lobby/store/DataManager.h"
#include "lobby/store/test/StoreFixture.h"
#include "login/accounts/AccountManager.h"
#include "skin/builtin/SkinLoading.h"
#include "tests/support/ScopedEnv.h"

namespace lobby::test {

struct RecordingLoginHost : LoginHost {
    std::vector<std::string> calls;
    bool loggedIn = false;
    bool underWay = false;
    SiteMap sites;

    const SiteMap& Sites() const override { return sites; }

    void Quit() override { calls.push_back("quit"); }
    void ResetLoginState() override { calls.push_back("reset"); }
    void SetLoginUnderWay(bool on) override { underWay = on; }
    bool IsLoginUnderWay() const override { return underWay; }
    void WaitForPreviousInstance(int n) override { calls.push_back("wait " + std::to_string(n)); }
    void OpenRegistration() override { calls.push_back("registration"); }
    void StartGuestSession() override { calls.push_back("guest"); }
    void LoginWithAuthCode(const std::string& code, const std::string& type, const std::string& cookie) override {
        calls.push_back("authcode " + code + " " + type + " " + cookie);
    }
    bool IsLoggedIn() const override { return loggedIn; }
    void ContinueRegisteredLogin() override { calls.push_back("continue"); }
    void RelaunchRegistered(const std::string& ticket, int uid, const std::string& name) override {
        calls.push_back("relaunch " + ticket + " " + std::to_string(uid) + " " + name);
    }
};

struct ShownPrompt {
    std::string title, text, button1, button2;
};

inline kit::Image Picture(int cx, int cy, int shade) {
    kit::ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) b[y][x] = kit::RGBA{std::uint8_t(shade), 40, 90, 255};
    return kit::Image(b);
}

class LoginTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A private runtime folder: window indices and account locks of other tests stay apart.
        std::string run = dir.File("run");
        std::filesystem::create_directory(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        runtime = std::make_unique<testsupport::ScopedEnv>("XDG_RUNTIME_DIR", run);
        kit::test::UseHeadless();
        kit::SetTimeCallbackClock([this] { return ms; });
        skin::InitSkinSystem();
        skin::LoadDefaultSkin();
        SetLoginPromptHandler([this](kit::Ctrl*, const char* title, const kit::Image&, const char* qtf, const char* b1,
                                     const char* b2) {
            prompts.push_back({title, qtf, b1 ? b1 : "", b2 ? b2 : ""});
            return answer;
        });
        accounts.Load(DataManager::GetDbPath("account"));
        shared = std::make_unique<DataManager>("null_id");
        shared->CreateTables();
    }
    void TearDown() override {
        kit::Ctrl::ProcessDeferredDeletes();
        SetLoginPromptHandler(nullptr);
        kit::SetTimeCallbackClock(nullptr);
        runtime.reset();
        StoreTest::TearDown();
    }

    void Save(const std::string& name, const std::string& passwd, bool autologin = false, bool savepasswd = true,
              int minute = 0) {
        tavlin::Account a;
        a.name = name;
        a.passwd = passwd;
        a.autologin = autologin;
        a.savepasswd = savepasswd;
        a.logintime = kit::Time(2021, 6, 1, 12, minute, 0);
        accounts.Update(a);
    }
    // Lets kit time pass, running what comes due.
    void Pass(int milliseconds) {
        for (int step = 0; step < milliseconds; step += 10) {
            ms += 10;
            kit::ProcessTimeCallbacks();
        }
        kit::Ctrl::ProcessDeferredDeletes();
    }
    std::string Prompted() const { return prompts.empty() ? std::string() : prompts.back().text; }

    std::unique_ptr<testsupport::ScopedEnv> runtime;
    AccountManager accounts;
    std::unique_ptr<DataManager> shared;
    RecordingLoginHost host;
    std::vector<ShownPrompt> prompts;
    int answer = 1;
    kit::dword ms = 1000;
};

}  // namespace lobby::test
