#include "lobby/applist/AsyncImageCtrlWithDb.h"

#include <gtest/gtest.h>

#include "kit/core/TimeCallback.h"
#include "kit/ctrls/test/Paint.h"
#include "kit/image/ImageOps.h"
#include "lobby/applist/IconCache.h"
#include "sys/thread/test/PumpUntil.h"
#include "tests/support/NetworkThreadTest.h"

namespace lobby {
namespace {

class IconCtrl : public testsupport::NetworkThreadTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NetworkThreadTest::SetUp());
        kit::host::SetBackend(kit::host::Backend::HEADLESS);
        IconCache::Clear();
        qvbase::CachedImageDownloader::Instance().Clear();
    }
    void TearDown() override { IconCache::Clear(); }
    bool PumpUntil(const std::function<bool()>& done) {
        return sys::test::PumpUntil(*gui, [&] {
            kit::ProcessTimeCallbacks();
            return done();
        });
    }
};

const kit::Image kStale = kit::CreateImage(kit::Size(16, 16), kit::Color(1, 2, 3));

TEST_F(IconCtrl, ShowsTheCachedIconAtOnceAndReplacesItWithDifferentPixels) {
    const std::string url = Url("/img/sample.png");
    IconCache::Put(kStale, url);
    AsyncImageCtrlWithDb icon;
    int loaded = 0;
    icon.WhenLoaded = [&, next = icon.WhenLoaded] {
        next();
        ++loaded;
    };
    icon.SetUrl(url);
    EXPECT_TRUE(icon.GetImage().IsSame(kStale)) << "the cached icon while the download runs";
    ASSERT_TRUE(PumpUntil([&] { return loaded == 1; }));
    kit::Image cached;
    ASSERT_TRUE(IconCache::Find(url, cached));
    EXPECT_FALSE(cached.IsSame(kStale)) << "new pixels replace the cached icon";
    EXPECT_TRUE(cached.IsSame(icon.GetImage()));

    AsyncImageCtrlWithDb fresh;  // an address the cache does not know enters it
    const std::string other = Url("/img/sample.png?b");
    loaded = 0;
    fresh.WhenLoaded = [&, next = fresh.WhenLoaded] {
        next();
        ++loaded;
    };
    fresh.SetUrl(other);
    EXPECT_TRUE(fresh.GetImage().IsEmpty());
    ASSERT_TRUE(PumpUntil([&] { return loaded == 1; }));
    EXPECT_TRUE(IconCache::Find(other, cached));
}

TEST_F(IconCtrl, EmptyShortAndRepeatedAddressesStartNoDownload) {
    AsyncImageCtrlWithDb icon;
    int loaded = 0;
    icon.WhenLoaded = [&, next = icon.WhenLoaded] {
        next();
        ++loaded;
    };
    const std::string url = Url("/img/sample.png?twice");
    icon.SetUrl(url);
    icon.SetUrl(url);
    ASSERT_TRUE(PumpUntil([&] { return loaded == 1; }));
    EXPECT_EQ(sim->Requests("/img/sample.png").size(), 1u) << "the same address twice loads once";

    icon.SetUrl("");
    EXPECT_TRUE(icon.GetImage().IsEmpty()) << "an empty address shows nothing";
    EXPECT_EQ(std::string(icon.GetUrl()), url) << "and keeps the address";
    icon.SetUrl("ab.png");  // "http://ab.png" is still an address
    EXPECT_TRUE(icon.HoldsEntry());
    icon.SetUrl("a.b");  // "http://a.b": ten characters or fewer are none
    EXPECT_FALSE(icon.HoldsEntry());
    EXPECT_TRUE(icon.GetUrl().IsEmpty());
    ASSERT_TRUE(PumpUntil([] { return !qvbase::CachedImageDownloader::Instance().IsDownloading("http://ab.png"); }));
}

}  // namespace
}  // namespace lobby
