// The in-process page control against the site simulator: keys and focus, queries that wait
// while the application goes on, the ready state after failed and stopped loads, and
// navigations with headers, post data and a target frame.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include "ctrls/webctrl/IECtrl.h"
#include "ctrls/webctrl/IECtrlSupply.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/ctrls/EditField.h"
#include "sitesim/fixture/SiteSim.h"
#include "tests/support/XDisplay.h"
#include "tests/support/Children.h"
#include "tests/support/Ports.h"

namespace ctrls {
namespace {

using kit::test::WaitFor;

sitesim::SiteSim& Site() {
    static sitesim::SiteSim site;
    [[maybe_unused]] static const bool kept = (testsupport::KeepChildForTheProgram(site.Pid()), true);
    return site;
}

// Addresses straight to the simulator (its own address stands for www.site.test).
std::string Direct(const std::string& path) { return Site().BaseUrl() + path; }

using testsupport::ClosedPort;

class IECtrlPage : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
        setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 1);
        ASSERT_TRUE(Site().Running()) << Site().Error();
        win.FrameLess().SetRect(860, 320, 400, 300);  // away from other display tests' windows
    }
    void TearDown() override {
        if (win.IsOpen()) win.Close();
    }

    // Watches a control's loads: completed top documents and the begin/end balance.
    void Watch(IECtrl& c) {
        c.WhenDocumentComplete = [this](String u, bool top) {
            if (top) completed.push_back(u);
        };
        c.WhenDownloadBegin = [this] { ++begins; };
        c.WhenDownloadComplete = [this] { ++ends; };
    }
    bool Loaded(const std::string& url, int timeout_ms = 30000) {
        return WaitFor([&] { return std::find(completed.begin(), completed.end(), url) != completed.end(); },
                       timeout_ms);
    }
    // The id of the page's focused element.
    std::string Focused(IECtrl& c) {
        std::vector<std::string> items;
        c.GetSite()->RunQuery("return [document.activeElement ? document.activeElement.id : ''];", {}, items);
        return items.empty() ? "?" : items[0];
    }
    std::string Typed(IECtrl& c) {
        std::vector<std::string> items;
        c.GetSite()->RunQuery("return [document.getElementById('typed').value];", {}, items);
        return items.empty() ? "?" : items[0];
    }

    kit::TopWindow win;
    std::vector<std::string> completed;
    int begins = 0, ends = 0;
};

TEST_F(IECtrlPage, TypedKeysReachThePageAndTheKitFocusFollowsClicks) {
    IECtrl c;
    kit::EditString edit;
    Watch(c);
    win << c.LeftPos(0, 300).VSizePos() << edit.LeftPos(310, 80).TopPos(10, 24);
    win.Open();
    edit.SetFocus();
    std::string page = Direct("/tlb/page?title=Keys&input=1");
    ASSERT_TRUE(c.Navigate(page.c_str()));
    ASSERT_TRUE(Loaded(page));
    edit.SetFocus();

    kit::test::XDisplay x;
    x.Click(c.GetScreenView().TopLeft() + kit::Point(50, 20));  // into the page's text field
    EXPECT_TRUE(WaitFor([&] { return c.HasFocus(); })) << "a click into the page left the kit's focus elsewhere";
    ASSERT_TRUE(WaitFor([&] { return Focused(c) == "typed"; })) << Focused(c);
    x.Key(XK_a);
    x.Key(XK_b);
    EXPECT_TRUE(WaitFor([&] { return Typed(c) == "ab"; })) << Typed(c);

    // Back to one of the kit's own controls: the keys follow.
    edit.SetFocus();
    x.Key(XK_c);
    EXPECT_TRUE(WaitFor([&] { return edit.GetText().ToString() == "c"; })) << edit.GetText().ToString();
    EXPECT_EQ(Typed(c), "ab");
}

TEST_F(IECtrlPage, AQueryHoldsTheApplicationBackAndSurvivesItsControlsEnd) {
    std::string page = Direct("/tlb/page?title=Query");
    auto* c = new IECtrl;
    Watch(*c);
    win << c->SizePos();
    win.Open();
    ASSERT_TRUE(c->Navigate(page.c_str()));
    ASSERT_TRUE(Loaded(page));

    // The application's own callbacks wait until the query has its answer.
    bool posted = false;
    kit::PostCallback([&] {
        posted = true;
        delete c;
        c = nullptr;
    });
    EXPECT_EQ(c->GetFavIconUrl(), Direct("/favicon.ico"));
    EXPECT_FALSE(posted);
    ASSERT_TRUE(WaitFor([&] { return posted; }));

    // A control that something else ends while its query waits is not touched afterwards.
    IECtrl* doomed = new IECtrl;
    Watch(*doomed);
    win << doomed->SizePos();
    completed.clear();
    ASSERT_TRUE(doomed->Navigate(page.c_str()));
    ASSERT_TRUE(Loaded(page));
    g_idle_add([](gpointer p) -> gboolean {
        delete static_cast<IECtrl*>(p);
        return G_SOURCE_REMOVE;
    }, doomed);
    EXPECT_EQ(doomed->GetFavIconUrl(), "");
}

TEST_F(IECtrlPage, TheReadyStateFollowsTheDocumentShownAndEveryBeginEnds) {
    IECtrl c;
    Watch(c);
    win << c.SizePos();
    win.Open();
    EXPECT_EQ(c.GetReadyState(), 0);

    // Nothing shown yet: a failed load leaves no document.
    std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    ASSERT_TRUE(c.Navigate(refused.c_str()));
    ASSERT_TRUE(WaitFor([&] { return begins == 1 && ends == 1; }, 20000)) << begins << " " << ends;
    EXPECT_EQ(c.GetReadyState(), 0);

    std::string page = Direct("/tlb/page?title=Ready");
    ASSERT_TRUE(c.Navigate(page.c_str()));
    ASSERT_TRUE(Loaded(page));
    ASSERT_TRUE(WaitFor([&] { return ends == begins; }));
    EXPECT_EQ(c.GetReadyState(), 4);

    // A load stopped before it showed anything leaves the earlier page, complete.
    int before = begins;
    ASSERT_TRUE(c.Navigate(Direct("/hang").c_str()));
    ASSERT_TRUE(WaitFor([&] { return c.GetReadyState() == 1 && begins == before + 1; }));
    ASSERT_EQ(Site().WaitForHits("/hang", 1), 1);
    c.Stop();
    EXPECT_TRUE(WaitFor([&] { return ends == begins; })) << begins << " " << ends;
    EXPECT_EQ(c.GetReadyState(), 4);

    // So does a failed one.
    before = begins;
    ASSERT_TRUE(c.Navigate(refused.c_str()));
    EXPECT_TRUE(WaitFor([&] { return begins == before + 1 && ends == begins; }, 20000)) << begins << " " << ends;
    EXPECT_EQ(c.GetReadyState(), 4);
    Site().Release();
}

TEST_F(IECtrlPage, NavigationsCarryHeadersPostDataAndTargetFrames) {
    IECtrl c;
    Watch(c);
    std::vector<IECtrl::NavigateInfo> before;
    c.WhenBeforeNavigate = [&](IECtrl::NavigateInfo& info) { before.push_back(info); };
    auto told = [&](const std::string& url) {
        for (const IECtrl::NavigateInfo& info : before)
            if (info.url == url) return info;
        return IECtrl::NavigateInfo{};
    };
    win << c.SizePos();
    win.Open();
    auto last = [](const std::string& path) {
        auto requests = Site().Requests(path);
        return requests.empty() ? sitesim::RecordedRequest{} : requests.back();
    };

    std::string headers = Direct("/echo?case=headers");
    ASSERT_TRUE(c.Navigate(headers.c_str(), false, "", "", "X-Lobby: yes\r\nBad Name: x\r\n"));
    ASSERT_TRUE(Loaded(headers));
    EXPECT_EQ(last("/echo").Header("X-Lobby"), "yes");
    // The navigation's information carries the request's headers; WebKit gives no post data.
    EXPECT_NE(told(headers).headers.find("X-Lobby: yes\r\n"), std::string::npos) << told(headers).headers;
    EXPECT_EQ(told(headers).flags, 0);

    std::string posted = Direct("/echo?case=post");
    ASSERT_TRUE(c.Navigate(posted.c_str(), false, "_self", "a=1&b=x%20y", ""));
    ASSERT_TRUE(Loaded(posted));
    sitesim::RecordedRequest post = last("/echo");
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, "a=1&b=x+y");
    EXPECT_NE(told(posted).headers.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos)
        << told(posted).headers;
    EXPECT_EQ(told(posted).postData, "");

    // Into a named frame: the frame loads, the page stays.
    std::string framed = Direct("/tlb/page?title=Framed&frame=/tlb/page%3Ftitle%3DInner");
    ASSERT_TRUE(c.Navigate(framed.c_str()));
    ASSERT_TRUE(Loaded(framed));
    ASSERT_TRUE(c.Navigate(Direct("/echo?case=frame").c_str(), false, "inner", "", ""));
    ASSERT_TRUE(WaitFor([&] { return last("/echo").Param("case") == "frame"; }));
    ASSERT_TRUE(c.Navigate(Direct("/echo?case=framepost").c_str(), false, "inner", "k=v", ""));
    ASSERT_TRUE(WaitFor([&] { return last("/echo").Param("case") == "framepost"; }));
    EXPECT_EQ(last("/echo").method, "POST");
    EXPECT_EQ(last("/echo").body, "k=v");
    EXPECT_EQ(c.GetLocationUrl(), framed);
}

}  // namespace
}  // namespace ctrls
