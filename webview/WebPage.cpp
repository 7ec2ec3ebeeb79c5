/*
 * Wraps a WebKitGTK view: signals from the view become calls to the owner's event callbacks, and
 * the public methods act on the view. Create builds data manager, proxy, context and view in that
 * order and connects the handlers last. Navigations pass through a queue; plain ones are loaded
 * directly, while forms and frame targets wait for a document and are started by script. The
 * handlers share flags in Impl: ownNavigation is set before a load and consumed by the next
 * navigation decision, and loading, loadFailed and tlsReported describe the current load.
 * Asynchronous calls hold the page weakly, so their answer is dropped once it is gone.
 */
#include "webview/WebPage.h"
#include <cstring>
#include "sys/log/Logging.h"
#include "webview/ContextMenu.h"
#include "webview/PageScripts.h"
#include "webview/WebPageImpl.h"

namespace webview {

// Translates a GError, given by the name of its domain and its code, into the status the owner is
// told. 0 means there is nothing to report, as for a cancelled load. A timeout in the GIO domain
// gives INET_E_CONNECTION_TIMEOUT; an unknown domain ends as INET_E_DOWNLOAD_FAILURE.
int NavigationErrorStatus(const std::string& domain, int code) {
    auto status = [](std::uint32_t v) { return int(v); };
    if (domain == "g-resolver-error-quark") return status(INET_E_RESOURCE_NOT_FOUND);
    if (domain == "g-io-error-quark") {
        switch (code) {
        case G_IO_ERROR_CANCELLED: return 0;
        case G_IO_ERROR_HOST_NOT_FOUND: return status(INET_E_RESOURCE_NOT_FOUND);
        case G_IO_ERROR_CONNECTION_REFUSED:
        case G_IO_ERROR_HOST_UNREACHABLE:
        case G_IO_ERROR_NETWORK_UNREACHABLE: return status(INET_E_CANNOT_CONNECT);
        case G_IO_ERROR_TIMED_OUT: return status(INET_E_CONNECTION_TIMEOUT);
        default: return status(INET_E_DOWNLOAD_FAILURE);
        }
    }
    if (domain == "g-tls-error-quark") return status(INET_E_INVALID_CERTIFICATE);
    if (domain == "WebKitNetworkError" && code == WEBKIT_NETWORK_ERROR_CANCELLED) return 0;
    // Ignoring a response in OnDecidePolicy ends its load with a policy error. That was decided
    // here and is no failure of the network, so it stays silent.
    if (domain == "WebKitPolicyError" || domain == "WebKitDownloadError") return 0;
    return status(INET_E_DOWNLOAD_FAILURE);
}

namespace {

void OnTitle(WebKitWebView* view, GParamSpec*, Impl* self) {
    Impl::Emit(self->events.title, webkit_web_view_get_title(view));
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, Impl* self) {
    switch (event) {
    case WEBKIT_LOAD_STARTED:
        // The flags belong to one load, so they are reset before the owner hears of it; a failure
        // left from the previous load would turn this one's loadEnded into false.
        self->loading = true;
        self->loadFailed = false;
        self->tlsReported = false;
        if (self->events.navigating) self->events.navigating();
        break;
    case WEBKIT_LOAD_COMMITTED:
        Impl::Emit(self->events.navigateComplete, webkit_web_view_get_uri(view));
        break;
    case WEBKIT_LOAD_FINISHED:
        self->loading = false;
        // WebKit sends FINISHED after a failed load too. loadEnded therefore comes in both cases
        // and carries the result, while documentComplete is kept for success.
        if (self->events.loadEnded) self->events.loadEnded(!self->loadFailed);
        if (!self->loadFailed) Impl::Emit(self->events.documentComplete, webkit_web_view_get_uri(view));
        // Requests parked by StartPendingNavigations need a document to run in, and now there is
        // one. This comes after the owner's callbacks, so they see the old load end before a new
        // one begins.
        self->StartScripted();
        break;
    default:
        break;
    }
}

gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, Impl* self) {
    // Set for a cancelled load as well: the owner then gets loadEnded(false) without a
    // navigateError.
    self->loadFailed = true;
    int status = NavigationErrorStatus(Str(g_quark_to_string(error->domain)), error->code);
    if (status != 0 && !self->tlsReported && self->events.navigateError)
        self->events.navigateError(Str(uri), "", status);
    return TRUE;  // no built-in error page
}

gboolean OnTlsFailed(WebKitWebView*, const char* uri, GTlsCertificate*, GTlsCertificateFlags, Impl* self) {
    self->loadFailed = true;
    // Keeps a load-failed signal for the same load from reporting the certificate problem a second
    // time.
    self->tlsReported = true;
    if (self->events.navigateError) self->events.navigateError(Str(uri), "", int(INET_E_INVALID_CERTIFICATE));
    return FALSE;
}

// WebKit does not tell whether a navigation decision is for the top document or a frame. The
// navigations this page starts and those of a user's kind (link, form, history, reload) are
// taken as the top document's; one of another kind while the top document loads is taken as
// a frame's (frames load with their page), any other as the top document's (a script
// redirect).
bool IsTopNavigation(WebKitNavigationAction* action, Impl* self) {
    if (self->ownNavigation) return true;
    // loading is true from STARTED to FINISHED. A frame that fills itself during that time is of
    // kind OTHER and gives false; a clicked link gives true even then.
    return webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER || !self->loading;
}

// The request's headers as "Name: value\r\n" lines.
std::string HeaderLines(WebKitURIRequest* request) {
    std::string lines;
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    // A request that is not HTTP has no headers, which gives an empty text.
    if (!headers) return lines;
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer out) {
            *static_cast<std::string*>(out) += std::string(name) + ": " + value + "\r\n";
        },
        &lines);
    return lines;
}

// Copies what the owner may want to know into plain strings. top is passed in because
// IsTopNavigation depends on ownNavigation, which the caller has cleared by now.
NavigationRequest DescribeNavigation(WebKitNavigationAction* action, bool top) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    NavigationRequest n;
    n.url = Str(webkit_uri_request_get_uri(request));
    n.targetFrame = Str(webkit_navigation_action_get_frame_name(action));
    n.top = top;
    n.method = Str(webkit_uri_request_get_http_method(request));
    n.headers = HeaderLines(request);
    if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED)
        n.flags |= NAV_HYPERLINK;
    return n;
}

// Asks the owner about a navigation before it starts. A true answer from beforeNavigate means
// cancel: the decision is ignored and TRUE tells WebKit it has been dealt with. FALSE leaves the
// navigation to WebKit's default, which goes on with it.
gboolean OnNavigationPolicy(WebKitNavigationPolicyDecision* decision, Impl* self) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
    bool top = IsTopNavigation(action, self);
    // Read above, then cleared before the callback runs: an owner that calls Navigate from inside
    // beforeNavigate sets the flag again, and clearing it afterwards would lose that.
    self->ownNavigation = false;
    if (!self->events.beforeNavigate) return FALSE;
    if (self->events.beforeNavigate(DescribeNavigation(action, top))) {
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        return TRUE;
    }
    return FALSE;
}

// The error a response of the host's proxy stands for (see kProxyErrorHeader); 0 for others.
int ProxyErrorStatus(WebKitURIResponse* response) {
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* reason = headers ? soup_message_headers_get_one(headers, kProxyErrorHeader) : nullptr;
    if (!reason) return 0;
    std::string r = reason;
    if (r == "resolve") return int(INET_E_RESOURCE_NOT_FOUND);
    if (r == "timeout") return int(INET_E_CONNECTION_TIMEOUT);
    // Any reason other than "resolve" and "timeout" counts as a failed connection, so a response
    // with the header never answers 0.
    return int(INET_E_CANNOT_CONNECT);
}

// Handles navigation and response decisions; a decision for a new window falls through to the
// default and arrives in OnCreate. A 404 with an HTML body is reported and still shown, whereas a
// proxy error is reported and its body dropped.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Impl* self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return OnNavigationPolicy(WEBKIT_NAVIGATION_POLICY_DECISION(decision), self);
    if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* rd = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(rd);
    int status = int(webkit_uri_response_get_status_code(response));
    int proxyError = ProxyErrorStatus(response);
    if (proxyError) status = proxyError;
    // The INET_E values are negative as int, so the comparison with 400 alone would miss a proxy
    // error.
    if ((status >= 400 || proxyError) && self->events.navigateError) {
        std::string url = Str(webkit_uri_response_get_uri(response));
        // Errors of the page itself go straight to the owner; those of other resources go through
        // ReportFrameError.
        if (webkit_response_policy_decision_is_main_frame_main_resource(rd))
            self->events.navigateError(url, "", status);
        else
            self->ReportFrameError(url, status);
    }
    // A type WebKit cannot show, such as an archive sent with status 200, is dropped without a
    // navigateError. The policy error that follows maps to 0 in NavigationErrorStatus, and a proxy
    // error is likewise not reported twice.
    if (proxyError || !webkit_response_policy_decision_is_mime_type_supported(rd)) {
        webkit_policy_decision_ignore(decision);  // never a download
        return TRUE;
    }
    return FALSE;
}

// Turns a request for a new window into a newWindow event with the address. The flags tell a
// user's action from a script's: without a user gesture they are 0.
GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, Impl* self) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    std::uint32_t flags = webkit_navigation_action_is_user_gesture(action) ? NWMF_USERINITED | NWMF_FIRST : 0;
    if (self->events.newWindow) self->events.newWindow(Str(webkit_uri_request_get_uri(request)), flags);
    return nullptr;  // the page never opens a window itself
}

// Memory handling for the processes a context starts; null for WebKit's own.
WebKitMemoryPressureSettings* MemoryBound(unsigned limitMb) {
    if (limitMb == 0) return nullptr;
    WebKitMemoryPressureSettings* bound = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(bound, limitMb);
    // Each threshold must stay below the next: the strict one first.
    webkit_memory_pressure_settings_set_strict_threshold(bound, 0.75);
    webkit_memory_pressure_settings_set_conservative_threshold(bound, 0.5);
    // The thresholds are fractions of the limit: with 400 MB, WebKit starts freeing memory at 200,
    // does so strictly at 300 and ends the process at 400. The owner then hears of it as crashed,
    // through OnTerminated.
    webkit_memory_pressure_settings_set_kill_threshold(bound, 1.0);
    webkit_memory_pressure_settings_set_poll_interval(bound, 2.0);
    return bound;
}

// A context whose web processes, and the network processes started from now on, are bounded.
WebKitWebContext* NewContext(WebKitWebsiteDataManager* data, unsigned limitMb) {
    WebKitMemoryPressureSettings* bound = MemoryBound(limitMb);
    if (!bound) return webkit_web_context_new_with_website_data_manager(data);
    // Applies to the whole program, not just to data: a later context with another limit changes
    // it for network processes started after that. A limit of 0 returned above and leaves it as it
    // was.
    webkit_website_data_manager_set_memory_pressure_settings(bound);
    // The memory settings can be given only while the context is constructed, hence g_object_new
    // in place of the usual constructor function.
    auto* context = WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, "memory-pressure-settings", bound, nullptr));
    webkit_memory_pressure_settings_free(bound);
    return context;
}

void OnBackForward(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, Impl* self) {
    if (self->events.backForward)
        self->events.backForward(webkit_web_view_can_go_back(self->view), webkit_web_view_can_go_forward(self->view));
}

void OnProgress(WebKitWebView* view, GParamSpec*, Impl* self) {
    // WebKit's estimate runs from 0 to 1; adding 0.5 before the cut rounds to the nearest percent,
    // so 0.336 gives 34.
    if (self->events.progress) self->events.progress(int(webkit_web_view_get_estimated_load_progress(view) * 100 + 0.5), 100);
}

void OnMouseTarget(WebKitWebView*, WebKitHitTestResult* hit, guint, Impl* self) {
    std::string text = webkit_hit_test_result_context_is_link(hit) ? Str(webkit_hit_test_result_get_link_uri(hit)) : "";
    // The signal also comes when the pointer moves between targets that are not links, or when a
    // modifier key changes. Comparing with the last text sends each change once, and leaving a
    // link sends an empty text.
    if (text == self->statusText) return;
    self->statusText = text;
    if (self->events.statusText) self->events.statusText(text);
}

// The reason for the end is not passed on; a crash and a process ended for its memory use look the
// same to the owner.
void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, Impl* self) {
    if (self->events.crashed) self->events.crashed();
}

// A page element going full screen fills the view; the window holding the view stays as it is
// (it is a child of another program's window).
gboolean OnEnterFullscreen(WebKitWebView*, Impl*) { return TRUE; }

// The host's own proxy asks for its credentials; anything else gets WebKit's usual handling.
gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, Impl* self) {
    if (!webkit_authentication_request_is_for_proxy(request) || self->httpProxyUrl.empty()) return FALSE;
    // Compared as text, so httpProxyUrl must be written as scheme, host and explicit port with
    // nothing behind them. A trailing slash would make the comparison fail, and the credentials
    // would not be offered.
    std::string at = "http://" + Str(webkit_authentication_request_get_host(request)) + ":" +
                     std::to_string(webkit_authentication_request_get_port(request));
    // Another proxy, such as the common one, must not be sent the credentials of the host's own.
    if (at != self->httpProxyUrl) return FALSE;
    if (webkit_authentication_request_is_retry(request)) {
        webkit_authentication_request_cancel(request);  // the credentials were refused: no dialog
        return TRUE;
    }
    WebKitCredential* credential = webkit_credential_new(self->httpProxyUser.c_str(), self->httpProxyPassword.c_str(),
                                                         WEBKIT_CREDENTIAL_PERSISTENCE_FOR_SESSION);
    webkit_authentication_request_authenticate(request, credential);
    webkit_credential_free(credential);
    return TRUE;
}

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* hit, Impl* self) {
    // Mode 0 shows no menu at all: TRUE tells WebKit that the signal has been handled. In other
    // modes the menu is edited in place and FALSE lets WebKit show it.
    if (self->contextMenuMode == 0) return TRUE;
    std::string link = Str(webkit_hit_test_result_get_link_uri(hit));
    AdaptContextMenu(menu, ContextMenuKind(hit), link, self->contextMenuMode, self->events.menuChoice);
    return FALSE;
}
}  // namespace

// Every handler receives this as a bare pointer, so the connections must not outlive Impl.
// G_CALLBACK drops the function's type, so the compiler does not notice a handler whose parameters
// differ from the signal's. The last signal belongs to the history list, not to the view.
void WebPage::Impl::Connect() {
    g_signal_connect(view, "notify::title", G_CALLBACK(OnTitle), this);
    g_signal_connect(view, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view, "mouse-target-changed", G_CALLBACK(OnMouseTarget), this);
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsFailed), this);
    g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view, "authenticate", G_CALLBACK(OnAuthenticate), this);
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(OnTerminated), this);
    g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), this);
    g_signal_connect(view, "enter-fullscreen", G_CALLBACK(OnEnterFullscreen), this);
    g_signal_connect(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(OnBackForward), this);
}

// Answers null when the data manager or the view cannot be made; the half-built Impl is then
// released with its last reference. The events are stored before Connect, so the first signal
// already finds them.
std::unique_ptr<WebPage> WebPage::Create(const WebPageOptions& options, Events events) {
    auto impl = std::make_shared<Impl>();
    impl->events = std::move(events);
    // Without a data folder nothing is kept on disk, and cacheFolder is not used either.
    if (options.dataFolder.empty()) {
        impl->data = webkit_website_data_manager_new_ephemeral();
    } else {
        // A null for the cache folder is the value of that property and leaves WebKit's default;
        // the null at the end is what closes the list.
        impl->data = webkit_website_data_manager_new(
            "base-data-directory", options.dataFolder.c_str(), "base-cache-directory",
            options.cacheFolder.empty() ? nullptr : options.cacheFolder.c_str(), nullptr);
    }
    if (!impl->data) return nullptr;
    if (!options.proxyUrl.empty() || !options.httpProxyUrl.empty()) {
        // With a proxy of its own, http goes there even for loopback addresses; other schemes
        // go to the common proxy, loopback addresses directly.
        static const char* const loopback[] = {"localhost", "127.0.0.1", "::1", nullptr};
        bool own = !options.httpProxyUrl.empty();
        // The list of excluded hosts holds for every scheme, so naming the loopback addresses here
        // would also lead http to them past the page's own proxy. That is why it is null when
        // there is one.
        WebKitNetworkProxySettings* proxy = webkit_network_proxy_settings_new(
            options.proxyUrl.empty() ? nullptr : options.proxyUrl.c_str(), own ? nullptr : loopback);
        if (own) webkit_network_proxy_settings_add_proxy_for_scheme(proxy, "http", options.httpProxyUrl.c_str());
        webkit_website_data_manager_set_network_proxy_settings(impl->data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, proxy);
        webkit_network_proxy_settings_free(proxy);
        // Kept for OnAuthenticate, which recognises the proxy by its address and answers with
        // these credentials.
        impl->httpProxyUrl = options.httpProxyUrl;
        impl->httpProxyUser = options.httpProxyUser;
        impl->httpProxyPassword = options.httpProxyPassword;
    }
    impl->context = NewContext(impl->data, options.memoryLimitMb);
    WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(impl->data);
    // Cookies stay in this page's memory: pages of several processes sharing one data folder
    // would race for one cookie database. Whoever hosts the page hands it the cookies it keeps.
    webkit_cookie_manager_set_accept_policy(cookies, WEBKIT_COOKIE_POLICY_ACCEPT_ALWAYS);
    GtkWidget* w = webkit_web_view_new_with_context(impl->context);
    if (!w) return nullptr;
    // A new widget has a floating reference. Sinking it gives Impl a reference of its own, so the
    // view survives being taken out of its container.
    impl->view = WEBKIT_WEB_VIEW(g_object_ref_sink(w));
    WebKitSettings* settings = webkit_web_view_get_settings(impl->view);
    // Lets scripts ask for a window without a click as well; such requests reach OnCreate and are
    // told to the owner instead of being blocked silently.
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    impl->Connect();
    return std::unique_ptr<WebPage>(new WebPage(std::move(impl)));
}

WebPage::WebPage(std::shared_ptr<Impl> i) : impl(std::move(i)) {}
WebPage::~WebPage() = default;

GtkWidget* WebPage::Widget() const { return GTK_WIDGET(impl->view); }

// A kit in-process container is a GTK container widget.
void WebPage::PlaceIn(kit::host::InProcessContainer* container) {
    GtkWidget* view = GTK_WIDGET(impl->view);
    gtk_container_add(GTK_CONTAINER(reinterpret_cast<GtkWidget*>(container)), view);
    gtk_widget_show(view);
}

void WebPage::Focus() { gtk_widget_grab_focus(GTK_WIDGET(impl->view)); }

void WebPage::Navigate(const std::string& url) { Navigate(Request{url, {}, {}, {}}); }

void WebPage::Navigate(const Request& request) {
    // Queued even when nothing is in the way, so requests made while cookies are pending keep
    // their order. Without pending cookies the call below starts it at once.
    impl->navigations.push_back(request);
    impl->StartPendingNavigations();
}

namespace {
// Other names, "_parent" and "_blank" among them, are not the top target and take the way through
// a script.
bool IsTopTarget(const std::string& frame) { return frame.empty() || frame == "_self" || frame == "_top"; }

// Adds "Name: value" lines to the request's headers; malformed lines are skipped.
void AddHeaders(WebKitURIRequest* request, const std::string& text) {
    // Works line by line and accepts both "\n" and "\r\n" endings. From "A: 1\r\nbad\r\nB: 2" the
    // headers A and B are added, and the middle line is skipped for want of a colon.
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    if (!headers) return;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        // A value of blanks alone becomes empty, because erasing up to npos removes everything;
        // IsHeaderValue accepts that.
        value.erase(0, value.find_first_not_of(" \t"));
        // A blank in the name, or a control character or trailing blank in the value, drops the
        // whole line. A lone carriage return inside a line therefore never gets into the request.
        if (name.find_first_of(" \t") != std::string::npos || !IsHeaderValue(value)) continue;
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
}
}  // namespace

void WebPage::Impl::StartPendingNavigations() {
    // Nothing starts while cookiesPending is above 0; the requests stay queued until this is
    // called again with the count at 0. Taking each one out of the queue before acting on it keeps
    // it from being started twice.
    while (cookiesPending == 0 && !navigations.empty()) {
        Request r = std::move(navigations.front());
        navigations.pop_front();
        if (!r.postData.empty() || !IsTopTarget(r.targetFrame)) {
            // Forms and frames are reached from inside a document: give the view one first.
            scripted.push_back(std::move(r));
            // A view that has shown nothing yet has no address. Loading the blank page gives it a
            // document, and the end of that load calls StartScripted in OnLoadChanged.
            if (webkit_web_view_get_uri(view)) StartScripted();
            else webkit_web_view_load_uri(view, "about:blank");
            continue;
        }
        // Set before the load, because the navigation decision that follows reads it to recognise
        // the top document, even while an earlier page is still loading.
        ownNavigation = true;
        WebKitURIRequest* request = webkit_uri_request_new(r.url.c_str());
        AddHeaders(request, r.headers);
        webkit_web_view_load_request(view, request);
        g_object_unref(request);
    }
}
void WebPage::GoBack() {
    // Without an entry to go to no decision would follow, and ownNavigation would stay set. The
    // next frame to load would then be taken for the top document.
    if (!webkit_web_view_can_go_back(impl->view)) return;
    impl->ownNavigation = true;
    webkit_web_view_go_back(impl->view);
}
void WebPage::GoForward() {
    if (!webkit_web_view_can_go_forward(impl->view)) return;
    impl->ownNavigation = true;
    webkit_web_view_go_forward(impl->view);
}
void WebPage::Stop() { webkit_web_view_stop_loading(impl->view); }
void WebPage::Reload(bool bypassCache) {
    impl->ownNavigation = true;
    if (bypassCache) webkit_web_view_reload_bypass_cache(impl->view);
    else webkit_web_view_reload(impl->view);
}
std::string WebPage::Url() const { return Str(webkit_web_view_get_uri(impl->view)); }

// Accepts text that can stand in one header line: no control characters except tab, and no blank
// at either end. Empty text passes, "a\tb" passes, " a" fails, and so does anything with a line
// break, which would otherwise begin another header. The bytes are read as unsigned, so those from
// 0x80 up, as in UTF-8, are not mistaken for control characters.
bool IsHeaderValue(std::string_view text) {
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return text.empty() || (!blank(text.front()) && !blank(text.back()));
}

void WebPage::SetUserAgent(const std::string& agent) {
    // A refused agent leaves the previous one in force.
    if (!IsHeaderValue(agent)) {
        LOG(LS_WARNING) << "page: a user agent that is no header value refused";
        return;
    }
    webkit_settings_set_user_agent(webkit_web_view_get_settings(impl->view), agent.c_str());
}
void WebPage::SetMuted(bool muted) { webkit_web_view_set_is_muted(impl->view, muted); }
bool WebPage::IsMuted() const { return webkit_web_view_get_is_muted(impl->view); }

void WebPage::AddHostFlags(std::uint32_t flags) {
    // Flags can only be added; nothing here takes one away. The style sheets are rebuilt even when
    // the bits were set before.
    impl->hostFlags |= flags;
    impl->RebuildStyleSheets();
}
std::uint32_t WebPage::HostFlags() const { return impl->hostFlags; }
void WebPage::AddOverflowFlags(std::uint32_t bits) { impl->overflowFlags |= bits; }
void WebPage::SetContextMenuMode(int mode) { impl->contextMenuMode = mode; }

namespace {
// Travels through the C callbacks of ClearCache as their user pointer. The page is held weakly, so
// a clear that is still running does not keep it alive, and done is not called when the page has
// gone in the meantime.
struct CacheCall {
    std::weak_ptr<Impl> page;
    std::function<void(bool)> done;
    void Finish(bool ok) {
        if (page.lock() && done) done(ok);
    }
};
constexpr auto kCacheTypes = WebKitWebsiteDataTypes(WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE);
}  // namespace

void WebPage::ClearCache(std::function<void(bool)> done) {
    // Two steps: fetch what is cached, then clear it. The answer is false when there was nothing
    // to clear or when clearing failed, and done runs later from the main loop.
    auto* call = new CacheCall{impl, std::move(done)};
    webkit_website_data_manager_fetch(
        impl->data, kCacheTypes, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            auto* mgr = WEBKIT_WEBSITE_DATA_MANAGER(source);
            // Takes ownership again, so each early return frees the call; the release below hands
            // it on to the second callback.
            std::unique_ptr<CacheCall> call(static_cast<CacheCall*>(p));
            GList* records = webkit_website_data_manager_fetch_finish(mgr, result, nullptr);
            // Noted before the list is freed. A failed fetch also gives null and so counts as
            // nothing cached.
            bool any = records != nullptr;
            g_list_free_full(records, GDestroyNotify(webkit_website_data_unref));
            if (!any) return call->Finish(false);
            // A time span of 0 clears entries of any age.
            webkit_website_data_manager_clear(
                mgr, kCacheTypes, 0, nullptr,
                [](GObject* source, GAsyncResult* result, gpointer p) {
                    std::unique_ptr<CacheCall> call(static_cast<CacheCall*>(p));
                    bool ok = webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
                    call->Finish(ok);
                },
                call.release());
        },
        call);
}

namespace {
struct SnapshotCall {
    std::weak_ptr<Impl> page;
    std::function<void(std::string)> done;
};
}  // namespace

// Takes a picture of the visible part of the page and hands it to done as the bytes of a PNG. An
// empty string means that no picture could be made. As in ClearCache, done is dropped when the
// page has gone before the answer comes.
void WebPage::Snapshot(std::function<void(std::string)> done) {
    auto* call = new SnapshotCall{impl, std::move(done)};
    webkit_web_view_get_snapshot(
        impl->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            std::unique_ptr<SnapshotCall> call(static_cast<SnapshotCall*>(p));
            cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            std::string png;
            if (surface) {
                // cairo delivers the file in pieces; each is appended to png, whose address is the
                // closure. The writing is finished when the call returns, so the surface can be
                // destroyed right after.
                cairo_surface_write_to_png_stream(
                    surface,
                    [](void* closure, const unsigned char* data, unsigned int length) {
                        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
                        return CAIRO_STATUS_SUCCESS;
                    },
                    &png);
                cairo_surface_destroy(surface);
            }
            if (call->page.lock() && call->done) call->done(std::move(png));
        },
        call);
}

}  // namespace webview
