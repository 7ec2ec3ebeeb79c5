#include "lobby/browser/CookieRelay.h"
#include <cstdlib>
#include "kit/core/Ptr.h"
#include "net/cookie/CookieStore.h"
#include "tlbrowser/protocol/TlbProtocol.h"

namespace lobby {

struct CookieRelay::State {
    std::string cookieUrl;
    std::vector<kit::Ptr<ctrls::BrowserCtrl>> controls;

    void Relay(ctrls::BrowserCtrl* from, const std::string& text) {
        std::erase_if(controls, [](const auto& c) { return !c; });
        for (const std::string& value : SplitResponseCookies(text)) {
            net::Cookies().SetCookieText(cookieUrl, value);
            for (const auto& c : controls)
                if (c.Get() != from && c->GetHostHwnd()) c->SendCookies(value);
        }
    }
};

CookieRelay::CookieRelay(std::string cookieUrl) : state(std::make_shared<State>()) {
    state->cookieUrl = std::move(cookieUrl);
}

CookieRelay::~CookieRelay() = default;

void CookieRelay::Attach(ctrls::BrowserCtrl& control) {
    state->controls.emplace_back(&control);
    control.WhenResponseCookies << [weak = std::weak_ptr<State>(state), from = &control](kit::String text) {
        if (auto s = weak.lock()) s->Relay(from, text);
    };
}

std::vector<std::string> CookieRelay::SplitResponseCookies(const std::string& text) {
    std::vector<std::string> values;
    size_t start = 0;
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

std::string CookieRelay::DefaultCookieUrl() {
    const char* url = std::getenv(tlb::kCookieUrlVariable);
    return url && *url ? url : tlb::kDefaultCookieUrl;
}

}  // namespace lobby
