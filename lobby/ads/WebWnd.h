#pragma once
// The advertisement pop-up: a top-most window in the screen's corner showing one page through
// a tlbrowser host. It stays hidden until its page has loaded and never takes the keyboard.
#include <memory>
#include <string>

#include "ctrls/browser/BrowserCtrl.h"
#include "ctrls/ncwindow/NcWindow.h"

namespace lobby {

class WebWnd : public ctrls::NcWindow {
public:
    static constexpr char kDefaultTitle[] = "推广信息";

    WebWnd();
    ~WebWnd() override;

    // Hides the window and shows url in a new page view; only http and https pages are shown
    // (the address is the service's), others leave the window hidden.
    void Navigate(const std::string& url);
    void SetTitle(const std::string& title);

    ctrls::BrowserCtrl* GetBrowser() const { return browser.get(); }
    // How a page view is made (tests give one without a host).
    static void SetBrowserFactory(std::function<std::unique_ptr<ctrls::BrowserCtrl>()> factory);

private:
    void OnHostClosed();

    std::unique_ptr<ctrls::BrowserCtrl> browser;
};

}  // namespace lobby
