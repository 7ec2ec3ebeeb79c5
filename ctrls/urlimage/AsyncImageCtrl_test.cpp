/*
 * Drives the image control headlessly and checks the address it keeps, the size it takes, the
 * picture it paints and the clicks that follow its link. Pictures come either straight from
 * SetImage or by download from the simulated site, where a path can be told to fail. The download
 * test has to pump the GUI loop between its checks, because a picture arrives through callbacks
 * and shows in a later paint. Different Probe colours tell the painted pictures apart.
 */
#include <gtest/gtest.h>
#include "ctrls/urlimage/AsyncImageCtrl.h"
#include "ctrls/urlimage/PicFrameImgs.h"
#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/NetworkThreadTest.h"

using namespace kit;
using namespace kit::test;

namespace {

// Counts layout requests before passing them on, so a test can see whether a call had any effect
// on the layout.
struct Counted : ctrls::AsyncImageCtrl {
    void Relayout() override {
        ++relayouts;
        AsyncImageCtrl::Relayout();
    }
    int relayouts = 0;
};

class AsyncImage : public testsupport::NetworkThreadTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NetworkThreadTest::SetUp());
        host::SetBackend(host::Backend::HEADLESS);
    }
    // Runs the kit's time callbacks before each look at the condition, so work posted to them can
    // make it true.
    bool PumpUntil(const std::function<bool()>& done) {
        return sys::test::PumpUntil(*gui, [&] {
            kit::ProcessTimeCallbacks();
            return done();
        });
    }
};

}  // namespace

TEST_F(AsyncImage, AddressesAreNormalisedAndTheSameOneLoadsOnce) {
    Counted c;
    // The scheme is put in front before the length is judged: "abc" becomes 10 characters and is
    // refused, while the 11 of the next address are accepted.
    c.SetUrl("abc");
    EXPECT_EQ(c.GetUrl(), "") << "\"http://abc\" is too short to be an address";
    c.SetUrl("http://abcd");
    EXPECT_EQ(c.GetUrl(), "http://abcd");
    c.SetUrl("img.site.test/a.png?x=1&amp;y=2");
    EXPECT_EQ(c.GetUrl(), "http://img.site.test/a.png?x=1&y=2");
    EXPECT_TRUE(c.HoldsEntry());
    // The next address is the normalised form of the one already set, so the comparison must be
    // made after normalising for the count to stay put.
    int before = c.relayouts;
    c.SetUrl("http://img.site.test/a.png?x=1&y=2");
    EXPECT_EQ(c.relayouts, before) << "the same address again does nothing";
    c.SetLinkUrl("ab");
    EXPECT_EQ(c.GetLinkUrl(), "");
    c.SetLinkUrl("www.site.test/game?id=1&amp;a=2");
    EXPECT_EQ(c.GetLinkUrl(), "http://www.site.test/game?id=1&a=2");
    c.SetImage(CreateImage(Size(5, 5), Probe(0)));
    EXPECT_FALSE(c.HoldsEntry()) << "a picture given directly lets the entry go";
}

TEST_F(AsyncImage, NaturalSizeFollowsDisplaySizePictureAndLook) {
    // One given side scales the other by the picture's proportions: width 30 for a 60 x 120
    // picture gives height 30 * 120 / 60 = 60. Mode 5 adds 3 pixels per side to that, hence 36 x
    // 66.
    struct Case { int mode; Size display; Size picture; Size natural; } cases[] = {
        {0, Size(30, 0), Size(60, 120), Size(30, 60)},
        {0, Size(0, 40), Size(60, 120), Size(20, 40)},
        {0, Size(0, 0), Size(60, 120), Size(60, 120)},
        {0, Size(30, 30), Size(60, 120), Size(30, 30)},
        {0, Size(0, 0), Size(0, 0), Size(1, 1)},
        {0, Size(0, 25), Size(0, 0), Size(25, 25)},
        {-1, Size(0, 0), Size(40, 80), Size(40, 40)},
        {5, Size(30, 0), Size(60, 120), Size(36, 66)},   // the frame's three pixels on each side
    };
    for (const Case& c : cases) {
        ctrls::AsyncImageCtrl img;
        img.mode = c.mode;
        img.SetImageSize(c.display.cx, c.display.cy);
        img.SetImage(c.picture.cx ? CreateImage(c.picture, Probe(1)) : Image());
        EXPECT_EQ(img.GetNaturalSize(), c.natural) << c.mode << " " << c.display.cx << "x" << c.display.cy;
    }
    // The mode is left at its default here, which also has the frame: 60 + 6 by 20 + 6.
    ctrls::AsyncImageCtrl img;
    img.SetImageSize(0, 0);
    img.SetImage(CreateImage(Size(60, 20), Probe(1)));
    img.SetRect(7, 8, 1, 1);
    EXPECT_EQ(img.GetStdSize(), Size(66, 26));
    EXPECT_EQ(img.GetRect(), RectC(7, 8, 66, 26)) << "takes its natural size where it stands";
}

TEST_F(AsyncImage, AnOwnerMayDeleteTheControlWhenItsSizeChanges) {
    auto* img = new ctrls::AsyncImageCtrl;
    img->SetRect(0, 0, 5, 5);
    // The control dies while its own SetImage is still running, so SetImage may not touch the
    // object once this callback has returned.
    img->WhenAction = [img] { delete img; };
    img->SetImage(CreateImage(Size(60, 20), Probe(1)));  // another size: the owner lets it go
}

TEST_F(AsyncImage, ShowsThePictureOnceLoadedAndThePlaceholderOrFailurePictureOtherwise) {
    Window w(Size(200, 100));
    ctrls::AsyncImageCtrl ok, missing, garbage;
    for (auto* c : {&ok, &missing, &garbage}) c->mode = 0;
    missing.SetFailImage(CreateImage(Size(10, 10), Probe(2)));
    w.win << ok.SetRect(0, 0, 40, 40) << missing.SetRect(50, 0, 40, 40) << garbage.SetRect(100, 0, 40, 40);
    int loaded = 0;
    ok.WhenLoaded = [&] { ++loaded; };
    // The fault must be in place before the address is set, or the request could get ahead of it.
    sim->SetFault(sitesim::FaultSpec("/img/missing.png").Status(404));
    ok.SetUrl(Url("/img/sample.png"));
    missing.SetUrl(Url("/img/missing.png"));
    garbage.SetUrl(Url("/hello.txt"));
    w.Open();
    Image waiting = ctrls::PicFrameImgs::Get(ctrls::PicFrameImgs::WAITING);
    // Window x 120 is 20 pixels into the third control. The top row of the square placeholder has
    // a single colour, so the two x positions need not match.
    EXPECT_EQ(Hex(At(w.Render(), 120, 1)), Hex(At(waiting, 13, 0))) << "the placeholder while loading";
    ASSERT_TRUE(PumpUntil([&] { return loaded == 1; }));
    EXPECT_FALSE(ok.GetImage().IsEmpty());
    ASSERT_TRUE(PumpUntil([&] { return Hex(At(w.Render(), 70, 20)) == Hex(Probe(2)); }))
        << "a failed download shows the failure picture";
    // The image is empty both before and after this download, so the downloader itself is asked
    // whether it has finished.
    ASSERT_TRUE(PumpUntil([&] { return !qvbase::CachedImageDownloader::Instance().IsDownloading(Url("/hello.txt")); }));
    EXPECT_TRUE(garbage.GetImage().IsEmpty());
    EXPECT_EQ(Hex(At(w.Render(), 120, 1)), Hex(At(waiting, 13, 0))) << "what is no picture leaves the placeholder";
}

TEST_F(AsyncImage, OnlyAClickOnThePictureFollowsTheLink) {
    Window w(Size(200, 100));
    ctrls::AsyncImageCtrl img;
    img.SetImage(CreateImage(Size(20, 20), Probe(3)));
    img.SetLinkUrl("www.site.test/game");
    std::vector<std::string> links;
    img.WhenLink = [&](const String& u) { links.push_back(u); };
    w.win << img.SetRect(10, 10, 40, 40);
    w.Open();
    // The control starts at (10, 10), so these points are (1, 1) on its frame and (20, 20) on its
    // picture.
    for (Point p : {Point(11, 11), Point(30, 30)}) {
        // The mouse position is in screen coordinates while Click takes window ones, so both must
        // be set to the same spot.
        host::SetHeadlessMousePos(p + w.win.GetScreenRect().TopLeft());
        w.Click(p, 1000 + 1000 * unsigned(p.x));
    }
    EXPECT_EQ(links, std::vector<std::string>{"http://www.site.test/game"}) << "the frame's edge is no link";
    EXPECT_EQ(img.CursorImage(Point(20, 20), 0).GetCursorKind(), Image::Hand_);
    EXPECT_EQ(img.CursorImage(Point(1, 1), 0).GetCursorKind(), Image::Arrow_);
}
