#include "lobby/friends/usersel.h"

#include <gtest/gtest.h>

#include "base/keeper/HttpKeeper.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrl/TopWindow.h"
#include "kit/host/Host.h"
#include "kit/host/headless/HeadlessHost.h"
#include "kit/image/ImageOps.h"
#include "kit/shell/LaunchUrl.h"
#include "net/http/NetSettings.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/SiteSimTest.h"

namespace lobby {
namespace {

// Head pictures come from sitesim through the process's image cache.
class Tile : public testsupport::SiteSimTest {
protected:
    static void SetUpTestSuite() {
        SiteSimTest::SetUpTestSuite();
        net::SetProxy(sim->ProxyUrl());
        qvbase::HttpKeeper::Init("", 0, false);
    }
    static void TearDownTestSuite() {
        qvbase::CachedImageDownloader::Instance().Clear();
        qvbase::HttpKeeper::Shutdown();
        net::SetProxy({});
        SiteSimTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SiteSimTest::SetUp());
        gui = sys::ThreadManager::WrapCurrentThread();
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        kit::SetUrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override { kit::SetUrlOpener(nullptr); }
    bool PumpUntil(const std::function<bool()>& done) {
        return sys::test::PumpUntil(*gui, [&] {
            kit::ProcessTimeCallbacks();
            return done();
        });
    }
    std::vector<std::string> opened;
    sys::Thread* gui = nullptr;
};

TEST_F(Tile, AddressesAreNormalised) {
    struct Case {
        const char *given, *image, *link;
    } cases[] = {
        {"a.b/c/d/e.png", "http://a.b/c/d/e.png", "http://a.b/c/d/e.png"},
        {"https://img.site.test/h.png", "https://img.site.test/h.png", "http://https://img.site.test/h.png"},
        {"abc", "", "http://abc"},
        {"ab", "", ""},
        {"x.com/p", "http://x.com/p", "http://x.com/p"},
        {"http://img.site.test/h.png?a=1&amp;b=2", "http://img.site.test/h.png?a=1&b=2",
         "http://img.site.test/h.png?a=1&b=2"},
        {"中文", "", ""},
    };
    for (const Case& c : cases) {
        usersel tile;
        tile.SetImageUrl(c.given);
        tile.SetLink(c.given);
        EXPECT_EQ(tile.GetImageUrl(), c.image) << c.given;
        EXPECT_EQ(tile.GetLink(), c.link) << c.given;
        EXPECT_EQ(tile.HoldsEntry(), *c.image != 0);
        if (!*c.image) {
            EXPECT_FALSE(tile.GetShownImage().IsEmpty()) << "the placeholder shows";
        }
    }
}

// The fitted size: the box when both sides are set; else by the picture's proportions.
TEST_F(Tile, ShownSize) {
    struct Case {
        kit::Size box, picture, shown;
    } cases[] = {
        {{50, 50}, {80, 40}, {50, 50}}, {{50, 0}, {80, 40}, {50, 25}}, {{0, 30}, {80, 40}, {60, 30}},
        {{0, 0}, {80, 40}, {80, 40}},   {{0, 0}, {0, 0}, {1, 1}},     {{0, 20}, {0, 0}, {20, 20}},
    };
    for (const Case& c : cases) {
        usersel tile;
        tile.boxSize = c.box;
        tile.SetPicture(c.picture.cx ? kit::CreateImage(c.picture, kit::Color(1, 2, 3)) : kit::Image(), "1", "n");
        EXPECT_EQ(tile.GetShownSize(), c.shown);
    }
}

// The same address twice downloads once; the picture replaces the placeholder; a picture
// that fails to download leaves it.
TEST_F(Tile, HeadPictures) {
    usersel tile;
    kit::Image placeholder = tile.GetShownImage();
    tile.SetImageUrl("http://img.site.test/heads/12.png");
    tile.SetImageUrl("img.site.test/heads/12.png");
    ASSERT_TRUE(PumpUntil([&] { return !(tile.GetShownImage() == placeholder); }))
        << sim->Requests("/heads/12.png").size() << " " << sim->Requests().size();
    EXPECT_EQ(sim->Requests("/heads/12.png").size(), 1u);
    usersel broken;
    broken.SetImageUrl("http://img.site.test/heads/missing.png");
    ASSERT_TRUE(PumpUntil([&] { return !qvbase::CachedImageDownloader::Instance().IsDownloading(
                                    "http://img.site.test/heads/missing.png"); }));
    EXPECT_TRUE(broken.GetShownImage() == placeholder);
}

// A click opens the player's page only when released over the tile; a press on the box only
// turns the box over.
TEST_F(Tile, ClicksOnTileAndBox) {
    kit::TopWindow top;
    top.SetRect(100, 100, 200, 200);
    usersel tile;
    top.Add(tile.LeftPos(10, 50).TopPos(10, 50));
    top.Open();
    tile.SetLink("www.site.test/profile.do?id=11");
    tile.SetPicture(kit::Image(), "11", "n");
    ASSERT_EQ(tile.check.GetParent(), &tile);
    EXPECT_TRUE(tile.IsSelected());
    auto& host = *kit::host::FindHeadlessWindow(top.GetHWND());
    std::uint32_t t = 1000;
    auto click = [&](kit::Point down, kit::Point up) {
        kit::host::SetHeadlessMousePos(down + kit::Point(100, 100), 0);
        host.SendMouse({kit::HOST_MOVE, kit::HOST_LEFT, down, 0, 0, t += 1000});
        host.SendMouse({kit::HOST_DOWN, kit::HOST_LEFT, down, 0, kit::K_MOUSELEFT, t += 10});
        kit::host::SetHeadlessMousePos(up + kit::Point(100, 100), 0);
        host.SendMouse({kit::HOST_MOVE, kit::HOST_LEFT, up, 0, kit::K_MOUSELEFT, t += 10});
        host.SendMouse({kit::HOST_UP, kit::HOST_LEFT, up, 0, 0, t += 10});
    };
    click({20, 20}, {90, 90});
    EXPECT_TRUE(opened.empty()) << "released outside";
    click({20, 20}, {25, 25});
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.site.test/profile.do?id=11"});
    opened.clear();
    click({10 + 50 - 2 - 8, 10 + 50 - 2 - 8}, {10 + 50 - 2 - 8, 10 + 50 - 2 - 8});
    EXPECT_FALSE(tile.IsSelected()) << "the box turned over once";
    EXPECT_TRUE(opened.empty()) << "a press on the box opens nothing";
    click({50, 50}, {50, 50});
    EXPECT_TRUE(tile.IsSelected());
}

}  // namespace
}  // namespace lobby
