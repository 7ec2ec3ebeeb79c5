/*
 * Connects one web page to its IECtrl: page events become the control's callbacks, and the
 * control's calls become page commands or queries. Most events update the state here at once and
 * post the owner's callback for later, while those that can carry an answer back call the owner
 * directly. Queries are asynchronous in the page but look synchronous to the caller, because Wait
 * runs the main loop until an answer, a timeout or the end of this object. The shared alive flag
 * is what lets a waiting call notice that end.
 */
#include "ctrls/webctrl/IECtrlSupply.h"
#include <glib.h>
#include "ctrls/webctrl/PageScripts.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/HoldBack.h"
#include "webview/WebPage.h"

namespace ctrls {

namespace {
// Building a std::string from a null pointer is undefined, so null arguments become empty text
// here.
std::string Text(const char* s) { return s ? s : ""; }
}  // namespace

IECtrlSupply::IECtrlSupply(int flags) : hostFlags(flags) {}

IECtrlSupply::~IECtrlSupply() {
    *alive = false;
    // The flag is cleared before the page goes, so a Wait further up the stack stops looping and
    // leaves the members alone.
    page.reset();
}

// Posting under the owner lets its destructor cancel what is still queued, and keeps the owner's
// code from running inside the page's event.
void IECtrlSupply::Post(kit::Callback cb) { kit::PostCallback(std::move(cb), owner); }

bool IECtrlSupply::Attach(IECtrl& o) {
    owner = &o;
    kit::host::InProcessContainer* box = o.GetContainer();
    if (!o.GetHWND() || !box) return false;
    // The owner must be set by now, as the event handlers use it. Flags and menu mode are given to
    // the page before it is placed in the container.
    Wire();
    if (!page) return false;
    page->AddHostFlags(std::uint32_t(hostFlags));
    SetContextMenuMode(o.GetContextMenuMode());
    page->PlaceIn(box);
    return true;
}

// Posted callbacks take copies of the handler and its values as they are when the event arrives,
// so later changes to the site do not alter them. The handlers capture this object, which owns the
// page that calls them.
void IECtrlSupply::Wire() {
    webview::WebPage::Events ev;
    ev.title = [this](const std::string& t) {
        title = t;
        Post([cb = owner->WhenTitleChange, t = String(t)] { cb(t); });
    };
    ev.navigating = [this] {
        // Only the current state drops to 1; shownState keeps describing the document still on
        // view.
        readyState = 1;
        Post(owner->WhenDownloadBegin);
    };
    ev.navigateComplete = [this](const std::string& url) {
        readyState = shownState = 3;
        locationUrl = url;
        Post([cb = owner->WhenNavigateComplete, u = String(url)] { cb(u, true); });
    };
    // Every begin gets its end; after a failed or stopped load the ready state is the shown
    // document's again: the earlier page when nothing new was shown, else the new one as far
    // as it came.
    ev.loadEnded = [this](bool) {
        // A document that got as far as being shown counts as complete once its load ends, so 3
        // becomes 4. A load stopped before that leaves shownState alone: with an earlier page at
        // 4, the ready state goes from 1 back to 4.
        if (shownState == 3) shownState = 4;
        readyState = shownState;
        Post(owner->WhenDownloadComplete);
    };
    ev.documentComplete = [this](const std::string& url) {
        readyState = shownState = 4;
        locationUrl = url;
        // The page takes the focus now and the owner's handler runs later, so that handler can
        // still move the focus elsewhere.
        FocusDocument();
        Post([cb = owner->WhenDocumentComplete, u = String(url)] { cb(u, true); });
    };
    ev.navigateError = [this](const std::string& url, const std::string& frame, int status) {
        bool cancel = false;
        // The page shows no error page of its own, so there is nothing for cancel to stop.
        owner->WhenNavigateError(url, frame, status, cancel);
    };
    ev.newWindow = [this](const std::string& url, std::uint32_t flags) {
        // The page never opens a window itself; the flag only tells whether the host wants it.
        bool cancel = false;
        // Called directly because the argument is a reference to a local, which would be gone by
        // the time a posted call ran.
        owner->WhenNewWindow2(cancel);
        Post([cb = owner->WhenNewWindow3, u = String(url), from = locationUrl, f = int(flags)] { cb(u, from, f); });
    };
    ev.backForward = [this](bool back, bool forward) {
        // The page reports both directions together; only the one that changed is passed on.
        if (back != canBack) {
            canBack = back;
            Post([cb = owner->WhenCommandStateChange, back] { cb(IECtrl::CSC_NAVIGATEBACK, back); });
        }
        if (forward != canForward) {
            canForward = forward;
            Post([cb = owner->WhenCommandStateChange, forward] { cb(IECtrl::CSC_NAVIGATEFORWARD, forward); });
        }
    };
    ev.statusText = [this](const std::string& text) {
        Post([cb = owner->WhenStatusTextChange, t = String(text)] { cb(t); });
    };
    ev.progress = [this](int p, int max) { Post([cb = owner->WhenProgressChange, p, max] { cb(p, max); }); };
    ev.menuChoice = [this](const std::string& link, int command) {
        // A menu choice uses the new-window callback too, with the link as both addresses and the
        // command in place of the flags.
        Post([cb = owner->WhenNewWindow3, u = String(link), command] { cb(u, u, command); });
    };
    ev.beforeNavigate = [this](const webview::NavigationRequest& n) {
        IECtrl::NavigateInfo info;
        info.url = n.url;
        info.headers = n.headers;
        info.postData = n.postData;
        info.flags = int(n.flags);
        info.targetFrame = n.targetFrame;
        // Only navigations of the top document ask the owner; for a frame, cancel stays false. The
        // call is direct, since the page needs the answer on return.
        if (n.top) owner->WhenBeforeNavigate(info);
        return info.cancel;
    };
    page = webview::WebPage::Create({}, std::move(ev));
}

void IECtrlSupply::SetContextMenuMode(int mode) {
    // Only modes 5 and 7 reach the page as they are; any other, such as 3, becomes 1.
    if (page) page->SetContextMenuMode(mode == 5 || mode == 7 ? mode : 1);
}

// True means that the page was given the address, not that anything has loaded.
bool IECtrlSupply::Navigate(const char* url) {
    if (!page || !url) return false;
    page->Navigate(url);
    return true;
}

// The flag selects nothing: no navigation flag is defined for it.
bool IECtrlSupply::Navigate(const char* url, bool, const char* targetFrame, const char* postData, const char* headers) {
    if (!page || !url) return false;
    page->Navigate(webview::WebPage::Request{url, Text(headers), Text(postData), Text(targetFrame)});
    return true;
}

void IECtrlSupply::GoBack() { if (page) page->GoBack(); }
void IECtrlSupply::GoForward() { if (page) page->GoForward(); }
void IECtrlSupply::Stop() { if (page) page->Stop(); }
void IECtrlSupply::Refresh() { if (page) page->Reload(kit::GetShift()); }
int IECtrlSupply::GetReadyState() const { return page ? readyState : 0; }

void IECtrlSupply::FocusDocument() {
    if (page) page->Focus();
}

bool IECtrlSupply::RunQuery(const char* body, const std::vector<std::pair<std::string, std::string>>& args,
                            std::vector<std::string>& items) {
    if (!page) return false;
    return Wait([&](std::function<void(bool, std::vector<std::string>)> done) { page->RunScript(body, args, done); },
                items);
}

// Starts an asynchronous query and runs the main loop until it is settled. Events go on being
// handled meanwhile, so this object may be deleted before the loop ends; nothing after the loop
// may use a member.
bool IECtrlSupply::Wait(const std::function<void(std::function<void(bool, std::vector<std::string>)>)>& start,
                        std::vector<std::string>& items) {
    struct Outcome {
        bool done = false, ok = false, expired = false;
        std::vector<std::string> items;
    };
    // Shared with the answer's callback, so an answer that comes after the timeout still has
    // somewhere to write once this call has returned.
    auto wait = std::make_shared<Outcome>();
    kit::HoldBack hold;  // no kit callback or input of the application runs while we wait
    start([wait](bool ok, std::vector<std::string> got) {
        wait->done = true;
        wait->ok = ok;
        wait->items = std::move(got);
    });
    // Besides setting the limit, the timer wakes the blocking loop below when no other event
    // arrives.
    guint timer = g_timeout_add(kQueryWaitMs, [](gpointer p) -> gboolean {
        static_cast<Outcome*>(p)->expired = true;
        return G_SOURCE_REMOVE;
    }, wait.get());
    // A copy of the pointer keeps the flag readable after this object is gone.
    std::shared_ptr<bool> live = alive;
    while (!wait->done && !wait->expired && *live) g_main_context_iteration(nullptr, TRUE);
    // An expired timer has already removed itself, and GLib complains about removing a source
    // twice.
    if (!wait->expired) g_source_remove(timer);
    if (!wait->done || !*live) return false;
    items = std::move(wait->items);
    return wait->ok;
}

std::vector<String> IECtrlSupply::QueryElements(const char* name, const char* wanted, const char* filterAttr,
                                                const char* filterValue, int depth) {
    std::vector<String> out;
    if (!page || depth == 0) return out;
    int state = GetReadyState();
    // Elements are looked up only in a document that is shown or complete. While a new load is at
    // 1 the result is empty, even if the earlier page is still on view.
    if (state != 3 && state != 4) return out;
    webview::WebPage::ElementQuery q;
    q.name = Text(name);
    q.wanted = Text(wanted);
    // A null filter attribute leaves the field at its default, whereas a null name, wanted
    // attribute or filter value becomes empty text.
    if (filterAttr) q.filterAttr = filterAttr;
    q.filterValue = Text(filterValue);
    q.depth = depth;
    std::vector<std::string> items;
    if (!Wait([&](std::function<void(bool, std::vector<std::string>)> done) {
            // This query reports no failure of its own, so every answer counts as a success, even
            // an empty one.
            page->QueryElements(q, [done](std::vector<std::string> got) { done(true, std::move(got)); });
        }, items))
        return out;
    for (auto& s : items) out.push_back(String(std::move(s)));
    return out;
}

bool IECtrlSupply::BodySize(int& w, int& h) {
    std::vector<std::string> items;
    // Both numbers must be there before either output is written, so a failed query leaves the
    // arguments unchanged.
    if (!RunQuery(kBodySizeScript, {}, items) || items.size() != 2) return false;
    w = std::atoi(items[0].c_str());
    h = std::atoi(items[1].c_str());
    return true;
}

int IECtrlSupply::GetBodyWidth() {
    if (!page) return -1;
    int w = 0, h = 0;
    // Reads only locals after the wait, since the query may have outlived this object.
    return BodySize(w, h) ? w : 0;
}

int IECtrlSupply::GetBodyHeight() {
    if (!page) return -1;
    int w = 0, h = 0;
    return BodySize(w, h) ? h : 0;
}

void IECtrlSupply::GetFlashSize(int& width, int& height) {
    std::vector<std::string> items;
    if (!RunQuery(kFlashSizeScript, {}, items) || items.size() != 2) return;
    width = std::atoi(items[0].c_str());
    height = std::atoi(items[1].c_str());
}

bool IECtrlSupply::IsPageDisplayed() {
    std::vector<std::string> items;
    // A query that fails counts as a page not displayed, as does a text with either the Chinese or
    // the English error wording.
    if (!RunQuery(kBodyTextScript, {}, items) || items.size() != 1) return false;
    const std::string& text = items[0];
    return text.find("无法显示") == std::string::npos && text.find("cannot display the webpage") == std::string::npos;
}

bool IECtrlSupply::GetDocumentHtml(int& state, std::string& html) {
    std::vector<std::string> items;
    if (!RunQuery(kDocumentHtmlScript, {}, items) || items.size() != 2) return false;
    state = std::atoi(items[0].c_str());
    // The page source can be long, so it is moved out of the result and not copied.
    html = std::move(items[1]);
    return true;
}

}  // namespace ctrls
