// The page's cookie store: cookies stored before navigations, and what responses or scripts
// stored since, reported in Set-Cookie form.
#include "webview/WebPageImpl.h"

namespace webview {

void WebPage::Impl::FetchCookies() {
    if (cookieFetchRunning) {
        cookieFetchAgain = true;
        return;
    }
    cookieFetchRunning = true;
    webkit_cookie_manager_get_all_cookies(
        webkit_website_data_manager_get_cookie_manager(data), nullptr,
        [](GObject* source, GAsyncResult* result, gpointer weak) {
            GList* cookies = webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
            if (auto self = Take(weak)) self->CookiesFetched(cookies);
            g_list_free_full(cookies, GDestroyNotify(soup_cookie_free));
        },
        Weak());
}

void WebPage::Impl::CookiesFetched(GList* cookies) {
    std::map<std::string, std::string> now;
    std::string report;
    for (GList* l = cookies; l; l = l->next) {
        auto* c = static_cast<SoupCookie*>(l->data);
        std::string key = CookieKey(c);
        std::string value = Str(soup_cookie_get_value(c));
        now[key] = value;
        if (!cookiesBaselined) continue;
        auto old = knownCookies.find(key);
        if (old != knownCookies.end() && old->second == value) continue;
        auto own = ownCookies.find(key + '\t' + value);
        if (own != ownCookies.end()) {
            ownCookies.erase(own);
            continue;
        }
        char* header = soup_cookie_to_set_cookie_header(c);
        report += Str(header) + "\r\n ";
        g_free(header);
    }
    knownCookies = std::move(now);
    cookiesBaselined = true;
    cookieFetchRunning = false;
    if (!report.empty() && events.responseCookies) events.responseCookies(report);
    if (cookieFetchAgain) {
        cookieFetchAgain = false;
        FetchCookies();
    }
}

bool WebPage::AddCookie(const std::string& text, const std::string& url) {
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return false;
    SoupCookie* cookie = soup_cookie_parse(text.c_str(), uri);
    g_uri_unref(uri);
    if (!cookie) return false;
    impl->ownCookies.insert(Impl::CookieKey(cookie) + '\t' + Str(soup_cookie_get_value(cookie)));
    ++impl->cookiesPending;
    WebKitCookieManager* cm = webkit_website_data_manager_get_cookie_manager(impl->data);
    webkit_cookie_manager_add_cookie(
        cm, cookie, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer weak) {
            webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
            if (auto self = Impl::Take(weak)) {
                --self->cookiesPending;
                self->StartPendingNavigations();
            }
        },
        impl->Weak());
    soup_cookie_free(cookie);
    return true;
}

}  // namespace webview
