#pragma once
// The host site of an IECtrl: owns the WebKit page inside the control's container, keeps what
// the page reported (title, location, ready state), carries out the control's commands and
// answers its document queries.
//
// Callbacks: the before-navigate, new-window (first form) and navigate-error callbacks run
// inside the page's report; every other one is posted to the GUI loop keyed by the control and
// runs on a later turn.
//
// Document queries are synchronous for the caller: the query script runs asynchronously in
// the page's isolated script world and the caller iterates the GLib default main context until
// the answer arrives or kQueryWaitMs pass (the query then answers its default). While it waits
// the kit is held back (kit::HoldBack): its time and posted callbacks and the input to its
// windows wait for the answer. Other sources of the loop still run, so a query also answers its
// default when the site goes meanwhile, and the control checks that it lives before going on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "ctrls/webctrl/IECtrl.h"

namespace webview {
class WebPage;
}

namespace ctrls {

class IECtrlSupply {
public:
    static constexpr int kQueryWaitMs = 5000;

    explicit IECtrlSupply(int hostFlags);
    ~IECtrlSupply();

    // Creates the page in the owner's container; false when the owner has no window or
    // container, or the page cannot be created.
    bool Attach(IECtrl& owner);

    bool Navigate(const char* url);
    bool Navigate(const char* url, bool flag, const char* targetFrame, const char* postData, const char* headers);
    void GoBack();
    void GoForward();
    void Stop();
    // Bypasses the cache while Shift is down.
    void Refresh();
    int GetReadyState() const;
    String GetTitle() const { return title; }
    String GetLocationUrl() const { return locationUrl; }
    void FocusDocument();
    int GetHostFlags() const { return hostFlags; }
    // The page's context menu for the owner's mode: 5 and 7 keep their link entries (7 adds
    // "open in a new tab"), every other mode acts like 1. The entries that report go to the
    // owner's WhenNewWindow3 as (link, link, command).
    void SetContextMenuMode(int mode);

    // depth 0 nothing, 1 the root element only, n the root and n - 1 levels below, negative
    // unlimited. An empty or null wanted attribute: the matching elements' inner HTML (other
    // nodes' text). A null filter attribute: no filter.
    std::vector<String> QueryElements(const char* name, const char* wanted, const char* filterAttr,
                                      const char* filterValue, int depth);
    std::vector<String> QueryElementHtml(const char* name, const char* filterAttr, const char* filterValue, int depth) {
        return QueryElements(name, nullptr, filterAttr, filterValue, depth);
    }
    int GetBodyWidth();
    int GetBodyHeight();
    void GetFlashSize(int& width, int& height);
    bool IsPageDisplayed();

    // The document's HTML with its ready state (1 loading, 3 interactive, 4 complete); false
    // without an HTML document.
    bool GetDocumentHtml(int& readyState, std::string& html);

    // Runs a query script and waits for its items (see above); false on failure or time-out.
    bool RunQuery(const char* body, const std::vector<std::pair<std::string, std::string>>& args,
                  std::vector<std::string>& items);

    webview::WebPage* GetPage() const { return page.get(); }

private:
    // Starts an asynchronous query and waits for its items (see above).
    bool Wait(const std::function<void(std::function<void(bool, std::vector<std::string>)>)>& start,
              std::vector<std::string>& items);
    void Post(kit::Callback cb);
    void Wire();
    bool BodySize(int& w, int& h);

    IECtrl* owner = nullptr;
    std::unique_ptr<webview::WebPage> page;
    int hostFlags;
    String title;
    String locationUrl;
    int readyState = 0;
    int shownState = 0;  // the ready state of the document shown (0 none, 3 loading, 4 complete)
    bool canBack = false, canForward = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace ctrls
