/*
 * Hosts a web page in a kit control, in two layers: AxCtrl pairs the native child window with a
 * container, and IECtrl adds the site that owns the page. Opening goes window, container, site,
 * and closing goes the other way round. Most calls are passed to the site and give an empty or
 * failure value while there is none. Queries about the page run the main loop until answered, so a
 * method that goes on using the control after one must first check that it still exists.
 */
#include "ctrls/webctrl/IECtrl.h"
#include <glib.h>
#include <fstream>
#include "base/util/Url.h"
#include "ctrls/webctrl/IECtrlSupply.h"
#include "ctrls/webctrl/Snapshot.h"
#include "kit/core/TimeCallback.h"
#include "kit/host/InProcessContainer.h"

namespace ctrls {

AxCtrl::AxCtrl() = default;

// The derived part is already gone here, so this closes just the container and window; IECtrl's
// destructor has dropped the site before.
AxCtrl::~AxCtrl() { AxCtrl::CloseHWND(); }

// A page view in a GtkPlug embedded into a socket of the same process never paints, so the
// hosted control sits in a container of the top-level window's own widget tree instead. The
// container takes the child window's (the socket's) place and visibility, and the socket stays
// unmapped: its native window would cover the container.
void AxCtrl::OpenHWND() {
    if (GetHWND()) return;
    if (!GetTopCtrl()->GetHostWindow()) return;
    DHCtrl::OpenHWND();
    if (!GetHWND()) return;
    // A click into the hosted control gives this control the kit's focus.
    Ref self(this);
    // The callback holds a Ref and not a plain pointer, so a click that comes after the control's
    // end finds null and does nothing.
    container = kit::host::CreateInProcessContainer(GetHWND(), GetControlName().c_str(), [self] {
        if (Ctrl* c = self.Get(); c && !c->HasFocus()) c->SetFocus();
    });
    if (!container) DHCtrl::CloseHWND();
}

void AxCtrl::CloseHWND() {
    // The container goes first because its removal still needs the child window's handle. Clearing
    // the pointer lets a second close pass over it.
    if (container) {
        kit::host::DestroyInProcessContainer(container, GetHWND());
        container = nullptr;
    }
    DHCtrl::CloseHWND();
}

IECtrl::IECtrl() {
    // This handler keeps CanGoBack and CanGoForward up to date. An owner that assigns its own must
    // call OnCommandStateChange from it, or both stay as they were.
    WhenCommandStateChange = [this](CommandStateChangeType type, bool enabled) { OnCommandStateChange(type, enabled); };
    WantFocus();
}

IECtrl::~IECtrl() {
    IECtrl::CloseHWND();
    // The site posts its events under this control's address; those still queued must be dropped,
    // or they would run for a dead control.
    kit::KillTimeCallback(this);
}

void IECtrl::OpenHWND() {
    AxCtrl::OpenHWND();
    if (site || !GetContainer()) return;
    site = std::make_unique<IECtrlSupply>(hostFlags);
    // A site that could not attach is dropped at once, so a non-null site means that its page was
    // created and placed.
    if (!site->Attach(*this)) site.reset();
}

void IECtrl::CloseHWND() {
    // The page sits inside the container, so it has to go before the container does.
    site.reset();
    AxCtrl::CloseHWND();
}

void IECtrl::State(int reason) {
    if (reason == CLOSE) {
        CloseHWND();
        return;
    }
    AxCtrl::State(reason);
}

bool IECtrl::Navigate(const char* url) { return site && site->Navigate(url); }

bool IECtrl::Navigate(const char* url, bool flag, const char* targetFrame, const char* postData, const char* headers) {
    return site && site->Navigate(url, flag, targetFrame, postData, headers);
}

void IECtrl::GoBack() { if (site) site->GoBack(); }
void IECtrl::GoForward() { if (site) site->GoForward(); }
void IECtrl::Stop() { if (site) site->Stop(); }
void IECtrl::Refresh() { if (site) site->Refresh(); }
void IECtrl::SetPageFocus() { if (site) site->FocusDocument(); }

// The keyboard goes to the page, not to the (unmapped) child window.
void IECtrl::GotFocus() {
    if (site) site->FocusDocument();
    else AxCtrl::GotFocus();
}

String IECtrl::GetTitle() const { return site ? site->GetTitle() : String(); }
String IECtrl::GetLocationUrl() const { return site ? site->GetLocationUrl() : String(); }
int IECtrl::GetReadyState() const { return site ? site->GetReadyState() : 0; }
// -1 means there is no page at all; a query that fails on an existing page gives 0.
int IECtrl::GetPageWidth() { return site ? site->GetBodyWidth() : -1; }
int IECtrl::GetPageHeight() { return site ? site->GetBodyHeight() : -1; }

// Every query below runs the loop while it waits: the control may be gone when it returns.
kit::Size IECtrl::GetPageSize() {
    if (!site) return kit::Size(0, 0);
    Ref self(this);
    // The width is fetched in its own step, so that the control can be checked before the second
    // query uses it.
    int w = GetPageWidth();
    if (!self) return kit::Size(0, 0);
    return kit::Size(w, GetPageHeight());
}

void IECtrl::GetFlashSize(int& width, int& height) {
    // Without a site or an answer, both arguments keep the values the caller gave them.
    if (site) site->GetFlashSize(width, height);
}

std::vector<String> IECtrl::GetElementAttributes(const char* element, const char* wanted, const char* filterAttr,
                                                 const char* filterValue) {
    return site ? site->QueryElements(element, wanted, filterAttr, filterValue, -1) : std::vector<String>();
}

std::vector<String> IECtrl::GetElementHtml(const char* element, const char* filterAttr, const char* filterValue) {
    return site ? site->QueryElements(element, nullptr, filterAttr, filterValue, -1) : std::vector<String>();
}

String IECtrl::GetFavIconUrl() {
    if (!site) return String();
    Ref self(this);
    std::vector<String> links = site->QueryElements("link", "href", "rel", "shortcut icon", 3);
    if (!self) return String();
    // The plain "icon" links are asked for only when the first query found none. The site is
    // tested again because the window may have closed during that wait while the control lived on.
    if (links.empty() && site) links = site->QueryElements("link", "href", "rel", "icon", -1);
    if (!self) return String();
    return ResolveFavIconUrl(links, GetLocationUrl());
}

String ResolveFavIconUrl(const std::vector<String>& links, const String& location) {
    qvbase::Url loc(location);
    if (!links.empty()) {
        String last = links.back();
        // With an empty location there is no host to put in front, so the link is returned as it
        // stands.
        if (last.find("://") == std::string::npos && !location.empty())
            return String(loc.scheme + "://" + loc.host + last);
        return last;
    }
    if (location.empty()) return String();
    return String(loc.scheme + "://" + loc.host + "/favicon.ico");
}

// Translates the caller's bits to the page's own: 1 becomes 4, 2 becomes 8 and 4 becomes 1, so 3
// adds 12. Bits add up over calls and are never cleared here.
void IECtrl::SetHostFlags(int bits) {
    if (bits & 1) hostFlags |= 4;
    if (bits & 2) hostFlags |= 8;
    if (bits & 4) hostFlags |= 1;
}

void IECtrl::OnCommandStateChange(CommandStateChangeType type, bool enabled) {
    if (type == CSC_NAVIGATEBACK) {
        // Stored before the callback runs, so a handler that asks CanGoBack sees the new value.
        canGoBack = enabled;
        WhenCanGoBack(enabled);
    } else if (type == CSC_NAVIGATEFORWARD) {
        canGoForward = enabled;
        WhenCanGoForward(enabled);
    }
}

void IECtrl::SaveSnapshot(const char* base) {
    if (!site) return;
    int state = 0;
    std::string html;
    // The page is read before any file is opened, so a failed query writes nothing. The code after
    // this wait uses only locals and the caller's base.
    if (!site->GetDocumentHtml(state, html)) return;
    snapshot::Save(base, state, [&html](const std::string& path) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << html;
        // Closing flushes the buffer, so the result below also covers a write that fails only at
        // the end.
        out.close();
        return static_cast<bool>(out);
    });
}

void IECtrl::LoadSnapshot(const char* base) {
    if (!site) return;
    std::string path = snapshot::PageToLoad(base);
    if (path.empty()) return;
    // A file URI can be made only from an absolute path; a relative one is taken from the current
    // directory.
    gchar* abs = g_canonicalize_filename(path.c_str(), nullptr);
    gchar* uri = g_filename_to_uri(abs, nullptr, nullptr);
    if (uri) Navigate(uri);
    g_free(uri);
    g_free(abs);
}

IECtrl& IECtrl::SetContextMenuMode(int mode) {
    // Kept even without a site, because Attach reads it when the window opens later.
    contextMenuMode = mode;
    if (site) site->SetContextMenuMode(mode);
    return *this;
}

}  // namespace ctrls
