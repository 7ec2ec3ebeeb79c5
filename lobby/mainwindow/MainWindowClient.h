#pragma once
// What the main window asks of the application controller (lobby::Client implements it): the
// session's state it reads and the requests it hands on.
#include <cstdint>
#include <string>

#include "kit/core/String.h"
#include "lobby/browser/GameTabClient.h"

namespace ctrls {
class BrowserCtrl;
}

namespace lobby {

class MainWindowClient : public GameTabClient {
public:
    // The session.
    virtual bool IsGuest() const = 0;
    // The site cookie text the pages are given.
    virtual kit::String GetCookieText() const = 0;
    // Milliseconds between two batches of friend requests.
    virtual std::int32_t GetFriendInterval() const = 0;
    // The sign-on transfer link of an address of the site; any other address unchanged.
    virtual std::string MakeTransferUrl(const std::string& url) = 0;

    // Requests of the game tree and the top bar.
    virtual void OpenApp(int appId) = 0;
    virtual void OpenAppTimer(int appId) = 0;
    virtual void OpenRegistration() = 0;
    virtual void ShowMainWindowAndLogin() = 0;
    virtual void RelaunchNonAutomatic() = 0;
    // The close box: the client asks or applies the remembered choice (MainWindowCloser).
    virtual void OnMainWindowClose() = 0;

    // A tab's page control was made; the client attaches it to its cookie relay (CookieRelay).
    virtual void AttachPage(ctrls::BrowserCtrl& page) = 0;

    // Requests and reports of the tabs' pages.
    virtual void OpenHotGamesPage() = 0;
    // kind: 3 opens the address in the user's browser, 0 and 1 in the main window.
    virtual void OpenUrl(const std::string& url, int kind, int flag) = 0;
    virtual void KeepSessionAlive(const std::string& url) = 0;
    virtual void CheckWebLogout(const std::string& documentCookies) = 0;
    // The last address a tab's page completed.
    virtual void SetLastPageUrl(const std::string& url) = 0;
    // A page reported its address: the game-list download starts again (when there is one).
    virtual void RestartGameListDownload() = 0;
};

}  // namespace lobby
