/*
 * Stands in for the client behind the main window. Requests pass through Log into one ordered
 * list, which Take turns into a single string for comparison. The questions are answered from
 * public fields that a test can change at any moment, and attached pages are counted instead of
 * logged.
 */
#pragma once
// A client for the main window's tests: records every request as one line and answers the
// session's questions with settable values.
#include <functional>
#include <string>
#include <vector>

#include "lobby/mainwindow/MainWindowClient.h"

namespace lobby::test {

class FakeClient : public MainWindowClient {
public:
    std::string GetSiteDomain() const override { return "site.test"; }
    const SiteMap& Sites() const override { return sites; }
    bool IsGuest() const override { return guest; }
    kit::String GetCookieText() const override { return cookies; }
    std::int32_t GetFriendInterval() const override { return 300000; }
    // Returns the address unchanged unless a test sets transfer; the call leaves no line in the
    // log.
    std::string MakeTransferUrl(const std::string& url) override { return transfer ? transfer(url) : url; }

    void OpenApp(int id) override { Log("openapp " + std::to_string(id)); }
    void OpenAppTimer(int id) override { Log("apptimer " + std::to_string(id)); }
    void OpenRegistration() override { Log("registration"); }
    void ShowMainWindowAndLogin() override { Log("login"); }
    void RelaunchNonAutomatic() override { Log("relaunch"); }
    void OnMainWindowClose() override { Log("close"); }
    void AttachPage(ctrls::BrowserCtrl&) override { ++attached; }
    void OpenHotGamesPage() override { Log("hotgames"); }
    void OpenUrl(const std::string& url, int kind, int flag) override {
        Log("openurl " + url + " " + std::to_string(kind) + " " + std::to_string(flag));
        // Runs inside the request, so a test can act at that very moment; whatever it triggers is
        // logged after this line.
        if (whenOpenUrl) whenOpenUrl(url);
    }
    void KeepSessionAlive(const std::string& url) override { Log("keepalive " + url); }
    void CheckWebLogout(const std::string& text) override { Log("weblogout " + text); }
    void SetLastPageUrl(const std::string& url) override { Log("lastpage " + url); }
    void RestartGameListDownload() override { Log("restartlist"); }

    void Log(const std::string& line) { calls.push_back(line); }
    // Joins the lines in call order and empties the list, so each check sees only what happened
    // since the last one. OpenApp(7) followed by OpenRegistration() gives "openapp 7;
    // registration".
    std::string Take() {
        std::string all;
        for (const auto& c : calls) all += (all.empty() ? "" : "; ") + c;
        calls.clear();
        return all;
    }

    bool guest = false;
    kit::String cookies = "t=T; id=42";
    std::function<std::string(const std::string&)> transfer;
    std::function<void(const std::string&)> whenOpenUrl;  // after the request is logged
    std::vector<std::string> calls;
    int attached = 0;
    SiteMap sites;
};

}  // namespace lobby::test
