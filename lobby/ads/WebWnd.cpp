#include "lobby/ads/WebWnd.h"

#include "ctrls/prompt/PromptSkin.h"
#include "kit/core/Ptr.h"
#include "kit/shell/LaunchUrl.h"

namespace lobby {
namespace {

constexpr int kHostFlags = 7;  // no 3-D border, no scroll bars, dialog look
constexpr int kHostClosedId = 1;

std::function<std::unique_ptr<ctrls::BrowserCtrl>()>& Factory() {
    static std::function<std::unique_ptr<ctrls::BrowserCtrl>()> factory;
    return factory;
}

}  // namespace

void WebWnd::SetBrowserFactory(std::function<std::unique_ptr<ctrls::BrowserCtrl>()> factory) {
    Factory() = std::move(factory);
}

WebWnd::WebWnd() {
    ctrls::BindFrameWindow(*this, "webwnd");
    TopMost(true);
    ToolWindow();
    Sizeable(false);
    MaximizeBox(false);
    MinimizeBox(false);
    ActivateOnOpen(false);
    ClearFrames();
}

WebWnd::~WebWnd() { KillTimeCallback(kHostClosedId); }

void WebWnd::Navigate(const std::string& url) {
    Hide();
    browser.reset();
    if (!kit::IsBrowsableUrl(url)) return;
    browser = Factory() ? Factory()() : std::make_unique<ctrls::BrowserCtrl>();
    browser->ClearFrames();
    browser->SetHostUiFlags(kHostFlags);
    Add(browser->HSizePos(3, 3).VSizePos(28, 3));
    kit::Ptr<WebWnd> self = this;
    browser->WhenNewWindow = [self](kit::String address, std::uint32_t) {
        if (self) kit::LaunchUrl(address);
    };
    // The control goes once its notice has returned.
    browser->WhenHostClosed = [this] { PostCallback([this] { OnHostClosed(); }, kHostClosedId); };
    browser->WhenNavigateComplete = [this](kit::String) { Show(); };
    browser->Navigate(url.c_str());
}

void WebWnd::SetTitle(const std::string& title) {
    const char* shown = title.empty() ? kDefaultTitle : title.c_str();
    SetCaption(shown);
    Title(shown);
}

void WebWnd::OnHostClosed() {
    browser.reset();
    Hide();
}

}  // namespace lobby
