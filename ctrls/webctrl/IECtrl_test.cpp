// The in-process page control on a real display with file pages: navigation, its callbacks,
// document queries, history, snapshots and closing. One page view serves the whole run.
#include "ctrls/webctrl/IECtrl.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "ctrls/webctrl/IECtrlSupply.h"
#include "kit/ctrl/TopWindow.h"
#include "tests/support/XDisplay.h"

namespace ctrls {
namespace {

namespace fs = std::filesystem;
using kit::test::WaitFor;

TEST(IECtrl, EveryOperationAnswersItsDefaultWhileClosed) {
    IECtrl c;
    EXPECT_EQ(c.GetSite(), nullptr);
    EXPECT_FALSE(c.Navigate("http://a.test/"));
    EXPECT_FALSE(c.Navigate("http://a.test/", true, "", "", ""));
    c.GoBack();
    c.GoForward();
    c.Stop();
    c.Refresh();
    c.SetPageFocus();
    EXPECT_EQ(c.GetTitle(), "");
    EXPECT_EQ(c.GetLocationUrl(), "");
    EXPECT_EQ(c.GetReadyState(), 0);
    EXPECT_EQ(c.GetPageWidth(), -1);
    EXPECT_EQ(c.GetPageHeight(), -1);
    EXPECT_EQ(c.GetPageSize(), kit::Size(0, 0));
    EXPECT_FALSE(c.CanGoBack());
    EXPECT_FALSE(c.CanGoForward());
    int w = 7, h = 9;
    c.GetFlashSize(w, h);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(c.GetFavIconUrl(), "");
    EXPECT_TRUE(c.GetElementAttributes("link", "href", nullptr, nullptr).empty());
    EXPECT_TRUE(c.GetElementHtml("p", nullptr, nullptr).empty());
    c.SaveSnapshot("/nonexistent/");
    c.LoadSnapshot(nullptr);
    EXPECT_EQ(c.GetContextMenuMode(), 1);
    EXPECT_EQ(c.SetContextMenuMode(3).GetContextMenuMode(), 3);
}

TEST(IECtrl, HostFlagsOnlyAddBits) {
    IECtrl c;
    c.SetHostFlags(1);
    c.SetHostFlags(2);
    EXPECT_EQ(c.GetHostFlags(), 12);
    c.SetHostFlags(4);
    c.SetHostFlags(0);
    EXPECT_EQ(c.GetHostFlags(), 13);
}

TEST(IECtrl, CommandStateKeepsTheBackAndForwardFlags) {
    IECtrl c;
    std::vector<std::string> log;
    c.WhenCanGoBack = [&](bool on) { log.push_back(on ? "back 1" : "back 0"); };
    c.WhenCanGoForward = [&](bool on) { log.push_back(on ? "fwd 1" : "fwd 0"); };
    c.WhenCommandStateChange(IECtrl::CSC_NAVIGATEBACK, true);
    c.WhenCommandStateChange(IECtrl::CSC_OTHER, false);
    c.WhenCommandStateChange(IECtrl::CSC_NAVIGATEFORWARD, true);
    c.WhenCommandStateChange(IECtrl::CSC_NAVIGATEFORWARD, false);
    EXPECT_TRUE(c.CanGoBack());
    EXPECT_FALSE(c.CanGoForward());
    EXPECT_EQ(log, (std::vector<std::string>{"back 1", "fwd 1", "fwd 0"}));
    // A replaced handler takes the bookkeeping over.
    c.WhenCommandStateChange = [](IECtrl::CommandStateChangeType, bool) {};
    c.WhenCommandStateChange(IECtrl::CSC_NAVIGATEBACK, false);
    EXPECT_TRUE(c.CanGoBack());
}

struct Pages {
    std::string dir;
    Pages() {
        char tmpl[] = "/tmp/webctrl-pages-XXXXXX";
        dir = mkdtemp(tmpl);
        Write("one.html",
              "<!DOCTYPE html><html><head><title>One</title>"
              "<LINK rel=\"shortcut icon\" href=\"/a.ico\"><link rel=\"shortcut icon\" href=\"/b.ico\">"
              "<link rel=\"Shortcut Icon\" href=\"/c.ico\"></head>"
              "<body style=\"margin:0;background:#0c0\"><div id=\"top\" data-n=\"7\" title>"
              "<div id=\"inner\"><link rel=\"icon\" href=\"deep.ico\"></div></div>"
              "<p id=\"x\">hi <b>bold</b></p><span class=\"s\">a<span class=\"s\">b</span></span>"
              "<a id=\"lnk\" href=\"two.html\" style=\"position:absolute;left:200px;top:150px;"
              "width:100px;height:50px;display:block;background:#00f\">go</a>"
              "<iframe name=\"f\" src=\"frame.html\" width=\"50\" height=\"40\"></iframe></body></html>");
        Write("frame.html", "<html><body>frame</body></html>");
        Write("two.html", "<html><head><title>Two</title></head><body><p>two</p></body></html>");
        Write("three.html", "<html><head><title>Three</title></head><body><p>three</p></body></html>");
    }
    ~Pages() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const std::string& name, const std::string& html) { std::ofstream(dir + "/" + name) << html; }
    std::string Url(const std::string& name) const { return "file://" + dir + "/" + name; }
};

struct Log {
    std::vector<std::string> lines;
    bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    std::string Dump() const {
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }
};

TEST(IECtrl, HostsAPageInTheControlsWindow) {
    SKIP_WITHOUT_DISPLAY();
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
    Pages pages;
    kit::TopWindow win;
    win.FrameLess().SetRect(860, 320, 400, 300);  // away from other display tests' windows
    IECtrl c;
    Log log;
    std::vector<IECtrl::NavigateInfo> before;
    c.WhenTitleChange = [&](String t) { log.lines.push_back("title " + t); };
    c.WhenDownloadBegin = [&] { log.lines.push_back("begin"); };
    c.WhenDownloadComplete = [&] { log.lines.push_back("end"); };
    c.WhenNavigateComplete = [&](String u, bool top) { log.lines.push_back("nav " + u + (top ? " top" : "")); };
    c.WhenDocumentComplete = [&](String u, bool top) { log.lines.push_back("doc " + u + (top ? " top" : "")); };
    c.WhenProgressChange = [&](int p, int max) { if (p == max) log.lines.push_back("progress full"); };
    c.WhenCanGoBack = [&](bool on) { log.lines.push_back(on ? "back 1" : "back 0"); };
    c.WhenCanGoForward = [&](bool on) { log.lines.push_back(on ? "fwd 1" : "fwd 0"); };
    c.WhenNavigateError = [&](String u, String f, int status, bool&) {
        log.lines.push_back("error " + u + (status != 0 ? " status" : " none"));
    };
    c.WhenStatusTextChange = [&](String t) { log.lines.push_back("status " + t); };
    c.WhenNewWindow2 = [&](bool&) { log.lines.push_back("new2"); };
    c.WhenNewWindow3 = [&](String u, String from, int) { log.lines.push_back("new3 " + u + " from " + from); };
    c.WhenBeforeNavigate = [&](IECtrl::NavigateInfo& info) {
        before.push_back(info);
        if (info.url.find("two.html") != std::string::npos) info.cancel = true;
        info.url = pages.Url("three.html");  // changes nothing
    };
    c.SetHostFlags(1);
    c.SetHostFlags(2);
    win << c.SizePos();
    win.Open();
    ASSERT_NE(c.GetSite(), nullptr);
    EXPECT_EQ(c.GetSite()->GetHostFlags(), 12);
    c.SetHostFlags(4);
    EXPECT_EQ(c.GetSite()->GetHostFlags(), 12);

    // Navigation and its callbacks.
    std::string one = pages.Url("one.html");
    ASSERT_TRUE(c.Navigate(one.c_str()));
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + one + " top"); }, 30000)) << log.Dump();
    EXPECT_TRUE(log.Has("begin")) << log.Dump();
    EXPECT_TRUE(log.Has("nav " + one + " top")) << log.Dump();
    EXPECT_TRUE(log.Has("title One")) << log.Dump();
    EXPECT_TRUE(log.Has("end")) << log.Dump();
    EXPECT_TRUE(log.Has("progress full")) << log.Dump();
    EXPECT_EQ(c.GetTitle(), "One");
    EXPECT_EQ(c.GetLocationUrl(), one);
    EXPECT_EQ(c.GetReadyState(), 4);
    // Only the top document's navigation was offered; the frame's was not.
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].url, one);
    EXPECT_FALSE(before[0].cancel);

    // The page shows inside the control; the pointer over a link shows it as status text and a
    // click on it is offered as the top document's navigation (cancelled here).
    kit::test::XDisplay x;
    kit::Point origin = c.GetScreenView().TopLeft();
    EXPECT_TRUE(WaitFor([&] { return kit::test::Near(x.ScreenPixel(origin + kit::Point(350, 250)), kit::Color(0, 204, 0)); }))
        << "the page never showed in the control";
    x.MoveMouse(origin + kit::Point(250, 175));
    ASSERT_TRUE(WaitFor([&] { return log.Has("status " + pages.Url("two.html")); })) << log.Dump();
    x.Button(1, true);
    x.Button(1, false);
    ASSERT_TRUE(WaitFor([&] { return before.size() == 2; })) << log.Dump();
    EXPECT_EQ(before[1].url, pages.Url("two.html"));
    EXPECT_EQ(before[1].flags, 0x40) << "a followed link";
    EXPECT_EQ(before[0].flags, 0);
    x.MoveMouse(origin + kit::Point(350, 250));
    ASSERT_TRUE(WaitFor([&] { return log.Has("status "); })) << log.Dump();
    before.pop_back();

    // Document queries.
    using V = std::vector<String>;
    EXPECT_EQ(c.GetElementAttributes("LINK", "href", "rel", "shortcut icon"), (V{"/a.ico", "/b.ico"}));
    EXPECT_EQ(c.GetElementAttributes("link", "href", "rel", "Icon"), V{});
    EXPECT_EQ(c.GetElementAttributes("link", "href", "rel", "icon"), V{"deep.ico"});
    EXPECT_EQ(c.GetFavIconUrl(), "file:///b.ico");
    IECtrlSupply& site = *c.GetSite();
    EXPECT_EQ(site.QueryElements("link", "href", "rel", "icon", 3), V{});
    EXPECT_EQ(site.QueryElements("link", "href", "rel", "shortcut icon", 3), (V{"/a.ico", "/b.ico"}));
    EXPECT_EQ(site.QueryElements("div", "id", nullptr, nullptr, 3), V{"top"});
    EXPECT_EQ(site.QueryElements("div", "id", nullptr, nullptr, -1), (V{"top", "inner"}));
    EXPECT_EQ(site.QueryElements("html", "lang", nullptr, nullptr, 1), V{""});
    EXPECT_EQ(site.QueryElements("div", "id", nullptr, nullptr, 0), V{});
    EXPECT_EQ(c.GetElementAttributes("div", "data-n", "id", "top"), V{"7"});
    EXPECT_EQ(c.GetElementAttributes("div", "title", "id", "top"), V{""});
    EXPECT_EQ(c.GetElementHtml("p", "id", "x"), V{"hi <b>bold</b>"});
    EXPECT_EQ(c.GetElementHtml("span", "class", "s"), (V{"a<span class=\"s\">b</span>", "b"}));
    EXPECT_GT(c.GetPageWidth(), 0);
    EXPECT_GT(c.GetPageHeight(), 0);
    EXPECT_EQ(c.GetPageSize(), kit::Size(c.GetPageWidth(), c.GetPageHeight()));
    int w = 0, h = 0;
    c.GetFlashSize(w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 200);
    std::vector<std::string> items;
    ASSERT_TRUE(site.RunQuery("return [document.documentElement.style.overflowX, document.documentElement.style.overflowY];", {}, items));
    EXPECT_EQ(items, (std::vector<std::string>{"hidden", "auto"}));
    EXPECT_TRUE(site.IsPageDisplayed());

    // A cancelled navigation never loads; the next one does.
    std::string two = pages.Url("two.html"), three = pages.Url("three.html");
    before.clear();
    c.Navigate(two.c_str());
    c.Navigate(three.c_str());
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + three + " top"); }, 20000)) << log.Dump();
    EXPECT_FALSE(log.Has("nav " + two + " top")) << log.Dump();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0].url, two);
    EXPECT_EQ(c.GetLocationUrl(), three);
    ASSERT_TRUE(WaitFor([&] { return c.CanGoBack(); })) << log.Dump();
    EXPECT_TRUE(log.Has("back 1"));

    // History.
    log.lines.clear();
    c.GoBack();
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + one + " top") && c.CanGoForward(); }, 20000)) << log.Dump();
    EXPECT_TRUE(log.Has("fwd 1")) << log.Dump();
    EXPECT_EQ(c.GetTitle(), "One");

    // A page that opens a window reports it; nothing opens.
    log.lines.clear();
    ASSERT_TRUE(site.RunQuery("window.open(url); return [];", {{"url", three}}, items));
    ASSERT_TRUE(WaitFor([&] { return log.Has("new3 " + three + " from " + one); })) << log.Dump();
    EXPECT_TRUE(log.Has("new2"));

    // A page that cannot be read reports an error.
    std::string missing = pages.Url("missing.html");
    c.Navigate(missing.c_str());
    ASSERT_TRUE(WaitFor([&] { return log.Has("error " + missing + " status"); }, 20000)) << log.Dump();

    // Snapshots: the current page goes to disk and comes back.
    log.lines.clear();
    c.GoBack();  // one.html stays current: the failed load left no history entry
    c.Navigate(one.c_str());
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + one + " top"); }, 20000)) << log.Dump();
    std::string base = pages.dir + "/snap/";
    fs::create_directories(base);
    c.SaveSnapshot(base.c_str());
    ASSERT_TRUE(fs::exists(base + "tlh0/____VALID____"));
    std::ifstream saved(base + "tlh0/index.html");
    std::string html((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html.substr(0, 80);
    EXPECT_NE(html.find("<title>One</title>"), std::string::npos);
    c.LoadSnapshot(base.c_str());
    std::string snapUrl = "file://" + base + "tlh0/index.html";
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + snapUrl + " top"); }, 20000)) << log.Dump();
    EXPECT_EQ(c.GetTitle(), "One");

    // Closing frees the site; the getters answer their defaults and the history flags stay.
    win.Close();
    EXPECT_EQ(c.GetSite(), nullptr);
    EXPECT_EQ(c.GetTitle(), "");
    EXPECT_EQ(c.GetPageWidth(), -1);
    EXPECT_TRUE(c.CanGoBack());

    // Opening again makes a new site, which takes the host flags added since.
    win.Open();
    ASSERT_NE(c.GetSite(), nullptr);
    EXPECT_EQ(c.GetSite()->GetHostFlags(), 13);
    EXPECT_EQ(c.GetLocationUrl(), "");
    log.lines.clear();
    c.Navigate(three.c_str());
    ASSERT_TRUE(WaitFor([&] { return log.Has("doc " + three + " top"); }, 20000)) << log.Dump();
    ASSERT_TRUE(WaitFor([&] { return log.Has("title Three"); })) << log.Dump();
    EXPECT_EQ(c.GetTitle(), "Three");
}

}  // namespace
}  // namespace ctrls
