#pragma once
// The lobby's cookie store as the one truth for its page hosts. Each host keeps a cookie jar of
// its own, so a cookie that one page's response sets would not reach the pages of the others:
// the relay stores the Set-Cookie values a host reports under the address of the response that
// set them (so the store's domain rules apply) and hands each on, with that address, to the
// other attached controls' live hosts whose page it reaches. A new host gets every cookie of
// the store, each with its own address, before its first page.
#include <memory>
#include <string>
#include <vector>
#include "ctrls/browser/BrowserCtrl.h"

namespace lobby {

class CookieRelay {
public:
    CookieRelay();
    ~CookieRelay();
    CookieRelay(const CookieRelay&) = delete;
    CookieRelay& operator=(const CookieRelay&) = delete;

    // The control's response cookies go to the store and to the other controls; it gets theirs.
    // A control that goes is let go by itself.
    void Attach(ctrls::BrowserCtrl& control);

    // The Set-Cookie values of one TLB_DATA_RESPONSECOOKIES text (each followed by its line end
    // and a blank).
    static std::vector<std::string> SplitResponseCookies(const std::string& text);

    // One TLB_DATA_RESPONSECOOKIES record taken into the store: each value stored under the
    // record's address (else pageUrl, the reporting page's; with neither nothing is stored),
    // with the value as the hosts store it and the pages it goes to, out of pageUrls.
    struct Delivery {
        std::string record;              // a TLB_DATA_COOKIES record: the value and its address
        std::vector<size_t> recipients;  // indexes into pageUrls
    };
    static std::vector<Delivery> Take(const std::string& record, const std::string& pageUrl,
                                      const std::vector<std::string>& pageUrls);
    // The TLB_DATA_COOKIES records that give a new host every cookie of the store.
    static std::vector<std::string> StoreRecords();

private:
    struct State;
    std::shared_ptr<State> state;  // what attached controls' handlers reach while the relay lives
};

}  // namespace lobby
