#pragma once
// One web page on WebKitGTK with the behaviour every host of the system shares: cookies
// stored before the first navigation, reports of navigation, titles, new-window requests and
// errors in the codes the lobby acts on, page queries in an isolated script world, muting,
// cache clearing, and no downloads, pop-ups or built-in context menu.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "kit/host/InProcessContainer.h"

typedef struct _GtkWidget GtkWidget;

namespace webview {

// Error codes reported for failed navigations (negative as 32-bit signed values).
enum : std::uint32_t {
    INET_E_CANNOT_CONNECT = 0x800C0004,
    INET_E_RESOURCE_NOT_FOUND = 0x800C0005,
    INET_E_DOWNLOAD_FAILURE = 0x800C0008,
    INET_E_CONNECTION_TIMEOUT = 0x800C000B,
    INET_E_INVALID_CERTIFICATE = 0x800C0019,
};

// New-window flags: user initiated, first of its kind.
enum : std::uint32_t { NWMF_USERINITED = 0x2, NWMF_FIRST = 0x4 };

// A document navigation about to start, as far as WebKit tells it.
struct NavigationRequest {
    std::string url;
    std::string targetFrame;  // the target frame's name, when WebKit gives one
    bool top = true;          // taken for the top document (see IsTopNavigation in WebPage.cpp)
    std::string method;       // "GET", "POST"
    std::string headers;      // the request's headers as "Name: value\r\n" lines
    // Never filled: WebKitGTK 4.1 does not give a navigation request's body.
    std::string postData;
    std::uint32_t flags = 0;  // NAV_HYPERLINK
};
// Navigation flag: a link the user followed.
enum : std::uint32_t { NAV_HYPERLINK = 0x40 };

// Host UI flags (the values the host reports to its page).
enum : std::uint32_t { HOSTUI_DIALOG = 0x1, HOSTUI_NO3DBORDER = 0x4, HOSTUI_SCROLL_NO = 0x8 };

struct WebPageOptions {
    std::string dataFolder;   // local storage; empty: kept in memory. Cookies are always kept in memory
    std::string cacheFolder;  // disk cache; empty: the default
    std::string proxyUrl;     // "http://host:port" or empty for a direct connection; loopback goes direct
    // http's own proxy ("http://127.0.0.1:port", the host's monitor), loopback addresses
    // included, and the credentials it asks for; empty: http goes as every other scheme.
    std::string httpProxyUrl;
    std::string httpProxyUser, httpProxyPassword;
    // Each of the page's web processes and the process's network processes release memory
    // from half this size on and are ended when they reach it (an ended web process reports
    // Events::crashed). 0 keeps WebKit's own handling, which lets a page grow without bound.
    unsigned memoryLimitMb = kPageMemoryLimitMb;
    static constexpr unsigned kPageMemoryLimitMb = 1024;
};

// What the page's document tells in one query.
struct PageFacts {
    std::string readyState;
    std::string cookie;       // document.cookie once complete, else empty
    std::string gameUrl;      // value of input#gameurl
    std::vector<std::string> iconLinks;
    int bodyWidth = 0, bodyHeight = 0;
    int pluginWidth = 0, pluginHeight = 0;
};

class WebPage {
public:
    struct Events {
        std::function<void(const std::string&)> title;
        std::function<void()> navigating;                                  // top level starts
        std::function<void(const std::string&)> navigateComplete;          // committed address
        std::function<void(const std::string&)> documentComplete;          // loaded, no failure
        std::function<void(bool)> loadEnded;  // the top load ended: completed, or failed or stopped
        std::function<void(const std::string&, const std::string&, int)> navigateError;  // url, frame, status
        std::function<void(const std::string&, std::uint32_t)> newWindow;  // url, NWMF flags
        std::function<void(bool, bool)> backForward;                       // can go back, forward
        std::function<void()> crashed;                                     // the web process ended
        std::function<void(const std::string&, int)> menuChoice;           // link, MENU_CMD_*
        // A document navigation is about to start. Answering true cancels it.
        std::function<bool(const NavigationRequest&)> beforeNavigate;
        std::function<void(int, int)> progress;                            // progress, maximum
        std::function<void(const std::string&)> statusText;                // link under the pointer, or ""
    };

    static std::unique_ptr<WebPage> Create(const WebPageOptions& options, Events events);
    ~WebPage();

    // The page's view, to be put into a container of the caller.
    GtkWidget* Widget() const;
    // Puts the page's view into a kit in-process container and shows it.
    void PlaceIn(kit::host::InProcessContainer* container);
    // Gives the page's view the keyboard focus.
    void Focus();

    // Navigation waits until every cookie being stored has been stored.
    void Navigate(const std::string& url);
    // A navigation with extra request headers ("Name: value" lines), post data (form fields,
    // "a=1&b=2") or a target frame (by name; empty, "_self" and "_top" mean the top document).
    // Headers go with a plain navigation of the top document only; post data is sent as a
    // form, its fields encoded anew.
    struct Request {
        std::string url;
        std::string headers;
        std::string postData;
        std::string targetFrame;
    };
    void Navigate(const Request& request);
    void GoBack();
    void GoForward();
    void Stop();
    void Reload(bool bypassCache);
    std::string Url() const;

    // Stores a cookie text ("name=value; attributes") for the address; false when refused.
    bool AddCookie(const std::string& text, const std::string& url);
    // A text that is no header value (IsHeaderValue) is refused.
    void SetUserAgent(const std::string& agent);
    void SetMuted(bool muted);
    bool IsMuted() const;
    // Host UI flags take effect through user style sheets: DIALOG stops text selection,
    // SCROLL_NO hides the scroll bars.
    void AddHostFlags(std::uint32_t hostUiFlags);
    std::uint32_t HostFlags() const;
    void AddOverflowFlags(std::uint32_t bits);
    // Context menu mode: 0 (the default) shows none; other modes adapt WebKit's menu
    // (see ContextMenu.h) and report the reporting entries through Events::menuChoice.
    void SetContextMenuMode(int mode);

    // Queries the top document; applyScrollStyle also sets the page's overflow styles.
    void Query(bool applyScrollStyle, std::function<void(const PageFacts&)> done);
    // Clears the memory and disk caches, keeping cookies; done(false) when there was nothing.
    void ClearCache(std::function<void(bool)> done);
    // The values of one attribute of chosen elements, in document order (see findElements in
    // PageScripts.h); nothing while the document loads.
    struct ElementQuery {
        std::string name;                       // element name, any case; empty: every node
        std::string wanted;                     // attribute; empty: the inner HTML
        std::optional<std::string> filterAttr;  // none: no filter
        std::string filterValue;                // compared exactly
        int depth = -1;                         // 0 nothing, 1 the root only, negative unlimited
    };
    void QueryElements(const ElementQuery& query, std::function<void(std::vector<std::string>)> done);
    // Runs a function body in the isolated script world with string arguments by name. The
    // body returns an array; done gets its items as text (numbers in decimal, null and
    // undefined as ""), or ok false when the call failed or returned no array.
    void RunScript(const std::string& body, const std::vector<std::pair<std::string, std::string>>& args,
                   std::function<void(bool ok, std::vector<std::string> items)> done);
    // A PNG of the visible page; empty on failure.
    void Snapshot(std::function<void(std::string png)> done);

    struct Impl;

private:
    explicit WebPage(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl;  // shared with pending asynchronous calls
};

// A proxy of the host (its HTTP monitor) that cannot reach a server answers 502 (504 for a
// time-out) with this header naming why: "resolve", "connect" or "timeout". The page reports
// the navigation error it would have met on its own connection.
inline constexpr const char* kProxyErrorHeader = "X-Proxy-Error";

// True when the text may go out as an HTTP header value: no control character but tab, no
// blank at either end.
bool IsHeaderValue(std::string_view text);

// Maps a failed load to the reported status; 0 for cancellations and policy decisions,
// which are not errors. domain is the GError domain's name.
int NavigationErrorStatus(const std::string& domain, int code);

}  // namespace webview
