// The page's cookie store: cookies given by the host are stored before the navigations that
// follow them.
#include "webview/WebPageImpl.h"

namespace webview {

bool WebPage::AddCookie(const std::string& text, const std::string& url) {
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri) return false;
    SoupCookie* cookie = soup_cookie_parse(text.c_str(), uri);
    g_uri_unref(uri);
    if (!cookie) return false;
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
