#pragma once
// The lobby's cookie store as the one truth for its page hosts. Each host keeps a cookie jar of
// its own, so a cookie that one page's response sets would not reach the pages of the others
// until they start again: the relay takes the Set-Cookie values a host reports into the lobby's
// store and hands each on to every other attached control's live host, as a cookie text of
// the link, stored there under the same address.
#include <memory>
#include <string>
#include <vector>
#include "ctrls/browser/BrowserCtrl.h"

namespace lobby {

class CookieRelay {
public:
    // cookieUrl: the address under which hosts store cookie texts; by default the link's.
    explicit CookieRelay(std::string cookieUrl = DefaultCookieUrl());
    ~CookieRelay();
    CookieRelay(const CookieRelay&) = delete;
    CookieRelay& operator=(const CookieRelay&) = delete;

    // The control's response cookies go to the store and to the other controls; it gets theirs.
    // A control that goes is let go by itself.
    void Attach(ctrls::BrowserCtrl& control);

    // The Set-Cookie values of one TLB_DATA_RESPONSECOOKIES text (each followed by its line end
    // and a blank).
    static std::vector<std::string> SplitResponseCookies(const std::string& text);
    // TLBROWSER_COOKIE_URL, else the link's default.
    static std::string DefaultCookieUrl();

private:
    struct State;
    std::shared_ptr<State> state;  // what attached controls' handlers reach while the relay lives
};

}  // namespace lobby
