// Example: a lobby window with one page view showing a page in an embedded tlbrowser.
// browser_link_example [URL]; TLBROWSER_PROXY routes site.test names to a running sitesim.
#include "ctrls/browser/BrowserCtrl.h"
#include "kit/ctrl/TopWindow.h"

int main(int argc, char** argv) {
    kit::TopWindow win;
    win.SetRect(100, 100, 800, 600);
    win.Title("browser link example");
    ctrls::BrowserCtrl page;
    page.WhenTitle = [&](kit::String t) { win.Title(t); };
    page.WhenHostClosed = [&] { win.Close(); };
    page.Navigate(argc > 1 ? argv[1] : "http://www.site.test/tlb/page?title=Example");
    win << page.SizePos();
    win.Open();
    if (!win.IsOpen()) return 1;
    kit::Ctrl::EventLoop(&win);
    return 0;
}
