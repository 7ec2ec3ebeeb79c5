// The search panel in a window on a real display, fed by the demo site's catalogue as the lobby
// downloads it, and driven as a user would: keys typed through XTEST into the box, the arrow
// keys over the results, Enter opening the game. With SEARCH_WINDOW_PNG set, the screen around
// the window and its pop-up is written there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/keeper/HttpKeeper.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/image/PNGEncoder.h"
#include "lobby/applist/AppDownloader.h"
#include "lobby/applist/CatalogueService.h"
#include "lobby/applist/test/TreeFixture.h"
#include "lobby/gameservice/RequestSigning.h"
#include "lobby/jingle/JingleTimer.h"
#include "lobby/search/GameSearchPanel.h"
#include "net/cookie/CookieStore.h"
#include "net/http/NetSettings.h"
#include "sys/thread/Thread.h"
#include "tests/support/SiteSimTest.h"
// X11 last: its macros would change the names above.
#include "tests/support/XDisplay.h"

namespace lobby::test {
namespace {

using kit::test::WaitFor;

// Sends the network code to the simulated site through its proxy and signs a user in by cookies
// before each test. Proxy and cookies are reached through free functions, not through the fixture,
// so TearDown has to reset them for whatever runs next.
class SearchWindow : public testsupport::SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        qvbase::HttpKeeper::Init("", 0, false);
    }
    static void TearDownTestSuite() {
        qvbase::HttpKeeper::Shutdown();
        SiteSimTest::TearDownTestSuite();
    }
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        // A fatal failure returns only from the function it happens in; without this wrapper SetUp
        // would carry on with a site that did not start.
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        sys::ThreadManager::WrapCurrentThread();
        EnsureSkin();
        net::SetProxy(sim->ProxyUrl());
        const std::string session = sim->ProxyGet("gadget", "/__gameservice/session?uid=10001").body;
        // rfind from position 0 can match only at the start, so this tests the prefix. It also
        // guarantees that the search for "t=" below succeeds; the token is everything after it.
        ASSERT_EQ(session.rfind("id=10001; t=", 0), 0u) << session;
        net::Cookies().SetCookie("http://gadget.site.test/", "id", "10001");
        net::Cookies().SetCookie("http://gadget.site.test/", "t", session.substr(session.find("t=") + 2));
        service.menuListUrl = "http://gadget.site.test/getappmenulist.do?l=game";
        service.gameListUrl = "http://gadget.site.test/zuviduzedu/gamelist";
        service.signedForm = [] { return SignedFields(); };
        jingle.Install();
    }
    void TearDown() override {
        net::Cookies().Clear();
        net::SetProxy("");
    }

    // The catalogue as the lobby gets it: both downloads copied into the store.
    void Download(DataManager& store) {
        AppDownloader menu(AppDownloader::kMenuList, service), list(AppDownloader::kGameList, service);
        int done = 0;
        // A signal connects to a member function of a has_slots object, so each sink wraps a
        // lambda. The sinks are declared after the downloaders and so destroyed before them, which
        // disconnects them first, also when the wait below gives up.
        struct Sink : sigslot::has_slots<> {
            std::function<void()> fn;
            void Done() { fn(); }
        } menuDone, listDone;
        // Both functions are set before Start, since calling an empty std::function throws.
        menuDone.fn = [&] {
            store.SetApps(menu.model.menuItems);
            ++done;
        };
        listDone.fn = [&] {
            store.SetGroupTree(list.model.root);
            ++done;
        };
        menu.SignalDone.connect(&menuDone, &Sink::Done);
        list.SignalDone.connect(&listDone, &Sink::Done);
        menu.Start();
        list.Start();
        // The downloads may finish in either order; the count reaches 2 once both have been
        // copied.
        ASSERT_TRUE(WaitFor([&] { return done == 2; })) << "the catalogue did not arrive";
    }

    JingleTimer jingle;
    kit::test::XDisplay x;
    CatalogueService service;
};

TEST_F(SearchWindow, TypedPinyinListsTheGameAndEnterOpensIt) {
    DataManager store("search_window");
    GameSearchPanel panel;
    kit::TopWindow win;
    win.FrameLess();
    win.Add(panel.SizePos());
    win.SetRect(100, 100, 250, 520);
    std::vector<int> opened;
    panel.WhenOpenApp = [&](int id) { opened.push_back(id); };
    // Bound while the store is still empty, so the lines awaited below can only appear if the
    // panel follows the store's later changes.
    panel.BindStore(store);
    win.Open();
    ASSERT_NO_FATAL_FAILURE(Download(store));
    ASSERT_TRUE(WaitFor([&] { return Lines(panel.tree).size() > 8; }));
    EXPECT_EQ(Lines(panel.tree)[0], "-我的游戏(3)");

    x.Click(panel.edit.GetScreenRect().CenterPoint());
    // Synthetic keys go to whichever window has the focus, and the click takes effect only once
    // its events are handled; typing at once could lose the first letter.
    ASSERT_TRUE(WaitFor([&] { return panel.edit.HasFocus(); }));
    x.Key(XK_z);
    x.Key(XK_g);
    // The letters z and g are the initials of 中 and 国, the first two characters of the expected
    // game.
    ASSERT_TRUE(WaitFor([&] { return panel.IsPopUpOpen() && panel.popup.list.GetRowCount() == 1; }));
    EXPECT_EQ(std::string(panel.popup.list.GetRow(0).name), "中国象棋");
    EXPECT_TRUE(panel.edit.HasFocus()) << "the pop-up leaves the focus in the box";

    x.Key(XK_BackSpace);  // "z": more results, the cursor on the first
    ASSERT_TRUE(WaitFor([&] { return panel.popup.list.GetRowCount() > 1; }));
    // Safe to read only after the wait for more than one row. The nodes are kept to tell which row
    // the cursor is on.
    const int first = panel.popup.list.GetRow(0).node, second = panel.popup.list.GetRow(1).node;
    x.Key(XK_Down);
    ASSERT_TRUE(WaitFor([&] { return panel.popup.list.GetCursor() == second; }));
    x.Key(XK_Up);
    ASSERT_TRUE(WaitFor([&] { return panel.popup.list.GetCursor() == first; }));
    // Makes the pattern "zg" again, so that Enter has a single row to open.
    x.Key(XK_g);
    ASSERT_TRUE(WaitFor([&] { return panel.popup.list.GetRowCount() == 1; }));
    kit::test::Settle(*x);
    if (const char* out = std::getenv("SEARCH_WINDOW_PNG"))
        kit::PNGEncoder().SaveFile(out, kit::CaptureScreen(kit::RectC(90, 90, 280, 560)));

    x.Key(XK_Return);
    ASSERT_TRUE(WaitFor([&] { return !opened.empty(); }));
    // Comparing the whole list also shows that Enter opened one game, once.
    EXPECT_EQ(opened, std::vector<int>{109});
    EXPECT_EQ(panel.GetText(), "中国象棋");
    EXPECT_FALSE(panel.IsPopUpOpen());
    // Opening a game closes the pop-up and puts the game's name in the box, but the tree stays
    // filtered.
    EXPECT_TRUE(panel.IsTreeFiltered());
    win.Close();
}

}  // namespace
}  // namespace lobby::test
