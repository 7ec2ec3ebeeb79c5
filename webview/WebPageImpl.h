#pragma once
// The state behind a WebPage, shared by its source files. Internal to the page layer.
#include <webkit2/webkit2.h>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "webview/WebPage.h"

namespace webview {

inline std::string Str(const char* s) { return s ? s : ""; }
inline bool IsHttp(const char* uri) { return uri && std::string_view(uri).starts_with("http://"); }

struct WebPage::Impl : std::enable_shared_from_this<WebPage::Impl> {
    WebKitWebsiteDataManager* data = nullptr;
    WebKitWebContext* context = nullptr;
    WebKitWebView* view = nullptr;
    Events events;
    int cookiesPending = 0;
    std::deque<Request> navigations;  // waiting for the cookies
    std::deque<Request> scripted;     // waiting for a document to run in
    bool loadFailed = false;
    bool tlsReported = false;
    std::uint32_t hostFlags = 0;
    std::uint32_t overflowFlags = 0;
    int contextMenuMode = 0;
    std::string httpProxyUrl;  // whose authentication requests are answered with these
    std::string httpProxyUser, httpProxyPassword;
    bool loading = false;      // the top document is loading
    std::string statusText;    // last reported
    bool ownNavigation = false;  // the next navigation decision is one this page started

    ~Impl() {
        if (view) {
            g_signal_handlers_disconnect_by_data(view, this);
            g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view), this);
            gtk_widget_destroy(GTK_WIDGET(view));
            g_object_unref(view);
        }
        if (context) g_object_unref(context);
        if (data) g_object_unref(data);
    }

    // A weak reference to hand to asynchronous calls; deleted by Take.
    std::weak_ptr<Impl>* Weak() { return new std::weak_ptr<Impl>(weak_from_this()); }
    static std::shared_ptr<Impl> Take(gpointer p) {
        auto* w = static_cast<std::weak_ptr<Impl>*>(p);
        auto s = w->lock();
        delete w;
        return s;
    }

    void StartPendingNavigations();
    // Form posts and frame navigations, run from inside the document shown.
    void StartScripted();
    void RunScript(const std::string& body, const std::vector<std::pair<std::string, std::string>>& args,
                   std::function<void(bool, std::vector<std::string>)> done);

    void RebuildStyleSheets() {
        WebKitUserContentManager* ucm = webkit_web_view_get_user_content_manager(view);
        webkit_user_content_manager_remove_all_style_sheets(ucm);
        std::string css;
        if (hostFlags & HOSTUI_DIALOG) css += "html{-webkit-user-select:none !important;user-select:none !important}";
        if (hostFlags & HOSTUI_SCROLL_NO) css += "html,body{overflow:hidden !important}";
        if (css.empty()) return;
        WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(
            css.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
        webkit_user_content_manager_add_style_sheet(ucm, sheet);
        webkit_user_style_sheet_unref(sheet);
    }

    void Connect();
    void ReportFrameError(const std::string& url, int status);
    static void Emit(const std::function<void(const std::string&)>& f, const char* s) {
        if (f) f(Str(s));
    }
};

using Impl = WebPage::Impl;

}  // namespace webview
