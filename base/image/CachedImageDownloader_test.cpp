#include "base/image/CachedImageDownloader.h"
#include "base/image/IconImage.h"
#include <gtest/gtest.h>
#include "kit/core/TimeCallback.h"
#include <filesystem>
#include <fstream>
#include "base/image/DownloadedPicture.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/HostilePictures.h"
#include "tests/support/NetworkThreadTest.h"

namespace {

// Records what an entry told its holder, in order.
struct Watcher : sigslot::has_slots<> {
    std::vector<std::string> events;
    void Watch(qvbase::ImageEntry& e) {
        e.SignalLoaded.connect(this, &Watcher::Loaded);
        e.SignalFailed.connect(this, &Watcher::Failed);
        e.SignalCookie.connect(this, &Watcher::Cookie);
    }
    void Loaded() { events.push_back("loaded"); }
    void Failed() { events.push_back("failed"); }
    void Cookie() { events.push_back("cookie"); }
    bool Ended() const {
        return std::find_if(events.begin(), events.end(), [](const std::string& e) { return e != "cookie"; }) !=
               events.end();
    }
};

class ImageCacheTest : public testsupport::NetworkThreadTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NetworkThreadTest::SetUp());
        kit::SetTimeCallbackClock([this] { return now; });
    }
    void TearDown() override {
        Advance(1000);  // drop whatever the test let go
        kit::SetTimeCallbackClock({});
    }
    // Completions come through the thread's queue, decoded pictures through the kit's callbacks.
    bool PumpUntil(const std::function<bool()>& done) {
        return sys::test::PumpUntil(*gui, [&] {
            kit::ProcessTimeCallbacks();
            return done();
        });
    }
    void Advance(int ms) {
        now += ms;
        kit::ProcessTimeCallbacks();
    }
    qvbase::CachedImageDownloader& cache = qvbase::CachedImageDownloader::Instance();
    kit::dword now = 100000;
};

TEST_F(ImageCacheTest, SharesOneDownloadAndKeepsTheEntryForASecond) {
    const std::string url = Url("/img/sample.png");
    Watcher a, b;
    qvbase::ImageRef first = cache.Get(url);
    qvbase::ImageRef second = cache.Get(url);
    a.Watch(*first);
    b.Watch(*second);
    ASSERT_TRUE(PumpUntil([&] { return a.Ended() && b.Ended(); }));
    EXPECT_EQ(a.events, (std::vector<std::string>{"cookie", "loaded"}));
    EXPECT_EQ(b.events.back(), "loaded");
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_FALSE(first->image.IsEmpty());
    EXPECT_EQ(sim->Hits("/img/sample.png"), 1);

    qvbase::CachedData<qvbase::ImageEntry>* entry = first.Get();
    first = qvbase::ImageRef();
    second = qvbase::ImageRef();
    Advance(999);
    qvbase::ImageRef again = cache.Get(url);
    EXPECT_EQ(again.Get(), entry);
    EXPECT_FALSE(again->image.IsEmpty());
    EXPECT_FALSE(cache.IsDownloading(url));
    again = qvbase::ImageRef();
    Advance(1000);
    EXPECT_FALSE(cache.Has(url));
    EXPECT_EQ(sim->Hits("/img/sample.png"), 1);
}

TEST_F(ImageCacheTest, LettingGoDuringTheDownloadCancelsItASecondLater) {
    const std::string url = Url("/hang");
    {
        qvbase::ImageRef ref = cache.Get(url);
        ASSERT_EQ(sim->WaitForHits("/hang", 1), 1);
    }
    EXPECT_TRUE(cache.IsDownloading(url));
    Advance(999);
    EXPECT_TRUE(cache.IsDownloading(url));
    Advance(1);
    EXPECT_FALSE(cache.IsDownloading(url));
    EXPECT_FALSE(cache.Has(url));
    sim->Release();
    qvbase::ImageRef ref = cache.Get(url);
    EXPECT_TRUE(cache.IsDownloading(url));
    ASSERT_EQ(sim->WaitForHits("/hang", 2), 2);
    sim->Release();
    Watcher w;
    w.Watch(*ref);
    ASSERT_TRUE(PumpUntil([&] { return w.Ended(); }));
    EXPECT_EQ(w.events.back(), "failed");  // "released" is no image
}

TEST_F(ImageCacheTest, FailuresAndIconsAndCookies) {
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/img/sample.jpg").SetCookie("ick=c1; path=/")));
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/img/sample.gif").Corrupt()));
    struct Case { std::string path; std::vector<std::string> events; };
    const std::vector<Case> cases = {
        {"/img/sample.ico", {"cookie", "loaded"}},
        {"/img/sample.png?x=.ico", {"cookie", "failed"}},  // the URL says icon; PNG bytes are none
        {"/img/sample.jpg", {"cookie", "loaded"}},
        {"/img/sample.gif", {"cookie", "failed"}},
        {"/img/missing.png", {"failed"}},
        {"/status/302?location=%2Fimg%2Fsample.png", {"failed"}},
    };
    for (const Case& c : cases) {
        Watcher w;
        qvbase::ImageRef ref = cache.Get(Url(c.path));
        w.Watch(*ref);
        ASSERT_TRUE(PumpUntil([&] { return w.Ended(); })) << c.path;
        EXPECT_EQ(w.events, c.events) << c.path;
        EXPECT_EQ(ref->image.IsEmpty(), c.events.back() == "failed") << c.path;
        if (c.path == "/img/sample.ico") {
            EXPECT_EQ(ref->image.GetWidth(), qvbase::kDefaultIconSide);
        }
        if (c.path == "/img/sample.jpg") {
            EXPECT_EQ(ref->cookie, "ick=c1; path=/");
        }
    }
    // A failed entry downloads again on the next Get.
    qvbase::ImageRef missing = cache.Get(Url("/img/missing.png"));
    Watcher w;
    w.Watch(*missing);
    ASSERT_TRUE(PumpUntil([&] { return w.Ended(); }));
    EXPECT_EQ(sim->Hits("/img/missing.png"), 2);
}

// A picture that never ends or passes the cap fails, even when the part that came decodes.
TEST_F(ImageCacheTest, EndlessAndHugePicturesFail) {
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/img/sample.png").RepeatTo(qvbase::kImageLimits.maxBodyBytes + 1)));
    ASSERT_TRUE(sim->SetFault(sitesim::FaultSpec("/img/sample.jpg").Endless()));
    for (const char* path : {"/img/sample.png", "/img/sample.jpg"}) {
        Watcher w;
        qvbase::ImageRef ref = cache.Get(Url(path));
        w.Watch(*ref);
        ASSERT_TRUE(PumpUntil([&] { return w.Ended(); })) << path;
        EXPECT_EQ(w.events.back(), "failed") << path;
        EXPECT_TRUE(ref->image.IsEmpty()) << path;
    }
}

// Pictures of a few kB that declare a huge canvas or thousands of scans fail without costing
// their size or their scans; a large picture within the budget is kept scaled down to fit.
TEST_F(ImageCacheTest, HostilePicturesFailAndLargeOnesAreKeptSmall) {
    auto icoOf = [](const std::string& png) {  // one entry, "256 x 256", holding a PNG
        std::string ico("\0\0\1\0\1\0" "\0\0\0\0\1\0\x20\0", 14);
        for (std::uint32_t v : {std::uint32_t(png.size()), std::uint32_t(22)})
            for (int b = 0; b < 4; ++b) ico.push_back(char((v >> (8 * b)) & 0xff));
        return ico + png;
    };
    struct Case {
        std::string path, bytes;
        kit::Size kept;  // empty: fails
    };
    const std::vector<Case> cases = {
        {"/img/canvas.gif", testsupport::GifOfSize(8192, 8192), {}},
        {"/img/canvas.png", testsupport::PngOfSize(8192, 8192), {}},
        {"/img/canvas.ico", icoOf(testsupport::PngOfSize(8192, 8192)), {}},
        {"/img/scans.jpg", testsupport::ProgressiveJpegOfScans(512, 3000), {}},
        {"/img/wide.png", testsupport::PngOfSize(2048, 1024), {qvbase::kKeptPictureSide, qvbase::kKeptPictureSide / 2}},
        {"/img/square.jpg", testsupport::ProgressiveJpegOfScans(1024, 10), {qvbase::kKeptPictureSide, qvbase::kKeptPictureSide}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = sim->DataDir() + "/static" + c.path;
        std::ofstream(file, std::ios::binary) << c.bytes;
        Watcher w;
        qvbase::ImageRef ref = cache.Get(Url(c.path));
        w.Watch(*ref);
        ASSERT_TRUE(PumpUntil([&] { return w.Ended(); })) << c.path;
        EXPECT_EQ(w.events.back(), c.kept.cx ? "loaded" : "failed") << c.path;
        EXPECT_EQ(ref->image.GetSize(), c.kept.cx ? c.kept : kit::Size(0, 0)) << c.path;
        EXPECT_FALSE(cache.IsDownloading(Url(c.path))) << c.path;
    }
}

}  // namespace
