/*
 * Shares cookies between one store and the attached browser controls. A control's response event
 * leads to Relay, which lists one address per page, lets Take store the values and pick recipients
 * by index, then sends each stored value to those controls. Navigation and document-address events
 * keep the page addresses current, because reach is judged by them. A starting host is filled from
 * StoreRecords instead.
 */
#include "lobby/browser/CookieRelay.h"
#include "kit/core/Ptr.h"
#include "net/cookie/CookieStore.h"
#include "net/cookie/Url.h"
#include "tlbrowser/protocol/CookieRecord.h"

namespace lobby {

namespace {

std::string HostOf(const std::string& url) {
    net::UrlParts parts;
    return net::ParseUrl(url, parts) ? parts.host : std::string();
}

bool ReachesAny(const std::vector<net::Cookie>& cookies, const std::string& pageUrl) {
    std::string host = HostOf(pageUrl);
    // Relay passes an empty address for a page that must get nothing; it ends here, as does one
    // that does not parse.
    if (host.empty()) return false;
    for (const net::Cookie& c : cookies)
        if (net::CookieReachesHost(c, host)) return true;
    return false;
}

}  // namespace

struct CookieRelay::State {
    struct Page {
        kit::Ptr<ctrls::BrowserCtrl> control;
        std::string url;  // the page the host shows
    };
    std::vector<Page> pages;

    // Null for a control not in the list. The pointer goes into the vector, so it holds only until
    // pages is changed.
    Page* Find(ctrls::BrowserCtrl* control) {
        for (Page& p : pages)
            if (p.control.Get() == control) return &p;
        return nullptr;
    }

    void Relay(ctrls::BrowserCtrl* from, const std::string& record) {
        // Done first: source points into pages, the loops below dereference each control, and the
        // recipients' indexes must match pages.
        std::erase_if(pages, [](const Page& p) { return !p.control; });
        const Page* source = Find(from);
        std::vector<std::string> urls;
        for (const Page& p : pages) {
            // The reporter and controls without a host keep their place with an empty address, so
            // that index 2 of urls is still pages[2].
            bool other = p.control.Get() != from && p.control->GetHostHwnd();
            urls.push_back(!other ? std::string() : !p.url.empty() ? p.url : std::string(p.control->GetPendingUrl()));
        }
        for (const Delivery& d : Take(record, source ? source->url : std::string(), urls))
            for (size_t i : d.recipients) pages[i].control->SendCookies(d.record);
    }
};

CookieRelay::CookieRelay() : state(std::make_shared<State>()) {}

CookieRelay::~CookieRelay() = default;

void CookieRelay::Attach(ctrls::BrowserCtrl& control) {
    state->pages.push_back({kit::Ptr<ctrls::BrowserCtrl>(&control), {}});
    // Held weakly, so an event that comes after the relay's end finds no state and does nothing.
    std::weak_ptr<State> weak = state;
    ctrls::BrowserCtrl* from = &control;
    control.WhenResponseCookies << [weak, from](kit::String text) {
        if (auto s = weak.lock()) s->Relay(from, text);
    };
    auto setPage = [weak, from](kit::String url) {
        if (auto s = weak.lock())
            if (State::Page* p = s->Find(from)) p->url = url;
    };
    control.WhenNavigateComplete << setPage;
    control.WhenDocumentUrl << setPage;
    control.WhenHostStarting << [from] {
        for (const std::string& record : StoreRecords()) from->SendCookies(record);
    };
}

std::vector<CookieRelay::Delivery> CookieRelay::Take(const std::string& record, const std::string& pageUrl,
                                                     const std::vector<std::string>& pageUrls) {
    tlb::CookieRecord r = tlb::SplitCookieRecord(record);
    const std::string& url = r.url.empty() ? pageUrl : r.url;
    std::vector<Delivery> deliveries;
    if (url.empty()) return deliveries;  // from nowhere known: kept nowhere
    // Lives to the end of the function, so a response with many cookies costs one write of the
    // cookie file.
    net::CookieStore::Batch oneWrite(net::Cookies());
    for (const std::string& value : SplitResponseCookies(r.text)) {
        std::vector<net::Cookie> taken;
        // A value the store refuses is not handed on either.
        if (!net::Cookies().SetCookieText(url, value, &taken)) continue;
        Delivery d{tlb::JoinCookieRecord(value, url), {}};
        for (size_t i = 0; i < pageUrls.size(); ++i)
            if (ReachesAny(taken, pageUrls[i])) d.recipients.push_back(i);
        // Added even when no page is reached: the caller sees each stored value, with recipients
        // left empty.
        deliveries.push_back(std::move(d));
    }
    return deliveries;
}

std::vector<std::string> CookieRelay::StoreRecords() {
    std::vector<std::string> records;
    for (const net::Cookie& c : net::Cookies().GetAll())
        records.push_back(tlb::JoinCookieRecord(net::SetCookieTextOf(c), net::AddressOf(c)));
    return records;
}

std::vector<std::string> CookieRelay::SplitResponseCookies(const std::string& text) {
    std::vector<std::string> values;
    size_t start = 0;
    // For "a=1; path=/\r\n b=2\r\n " the first end is 11, the next start 13, then 14 past the
    // blank; the second value ends at 17 and start reaches 20, the size.
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        std::string value = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!value.empty()) values.push_back(std::move(value));
        if (end == std::string::npos) break;
        start = end + 2;
        if (start < text.size() && text[start] == ' ') ++start;  // the blank after each line end
    }
    return values;
}

}  // namespace lobby
