/*
 * Checks the caching decision and the disk store through the public interface. DecideCaching is
 * pure and runs from a table with a fixed clock, while the DiskCache tests work on real files in a
 * temporary folder that the fixture makes for each test. They follow an entry from Store through
 * Lookup, Refresh and Remove, fill a small cache until it has to trim, and let several cache
 * objects meet in one folder. Entries come from one helper whose bodies hold a single repeated
 * letter, so a damaged body can be recognised.
 */
#include "net/cache/DiskCache.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <filesystem>
#include <thread>
#include <vector>
#include "tests/support/TempDir.h"

namespace {

class DiskCacheTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with an empty folder
    // path.
    void SetUp() override {
        ASSERT_FALSE(tmp.path.empty());
        dir = tmp.path.string();
    }
    testsupport::TempDir tmp{"diskcache"};
    std::string dir;
};

net::CacheEntry Entry(const std::string& url, size_t size) {
    net::CacheEntry e;
    e.url = url;
    e.body = std::string(size, 'b');
    e.etag = "\"v1\"";
    e.freshUntil = 100;
    return e;
}

TEST(CachePolicy, DecidesFromTheResponseHeaders) {
    const int64_t now = 1000;
    // The field fresh is compared only when storable is expected and given; in the refused rows
    // its 0 is a filler. In the stored no-cache row 0 is a real expectation: kept, but to be
    // revalidated before each use.
    struct Case { int status; bool cookie; const char* cc; const char* vary; bool validator; bool storable; int64_t fresh; };
    const Case cases[] = {
        {200, false, "max-age=60", "", false, true, 1060},
        {200, false, "public, max-age=\"30\"", "", false, true, 1030},
        {200, true, "max-age=60", "", true, false, 0},
        {200, false, "no-store", "", true, false, 0},
        {200, false, "private, max-age=60", "", true, false, 0},
        {200, false, "max-age=60", "*", true, false, 0},
        {200, false, "no-cache", "", true, true, 0},
        {200, false, "", "", false, false, 0},
        {404, false, "max-age=60", "", true, false, 0},
    };
    for (const Case& c : cases) {
        net::CachePolicy p = net::DecideCaching(c.status, c.cookie, c.cc, "", c.vary, c.validator, now);
        EXPECT_EQ(p.storable, c.storable) << c.cc;
        if (p.storable) {
            EXPECT_EQ(p.freshUntil, c.fresh) << c.cc;
        }
    }
    // With neither max-age nor a validator, only the Expires date can make this response storable.
    EXPECT_TRUE(net::DecideCaching(200, false, "", "Thu, 01 Jan 2099 00:00:00 GMT", "", false, now).storable);
}

TEST_F(DiskCacheTest, StoresLooksUpRefreshesAndRemoves) {
    net::DiskCache cache;
    ASSERT_TRUE(cache.Initialize(dir + "/c/", 1 << 20));
    net::CacheEntry got;
    EXPECT_FALSE(cache.Lookup("http://a.test/x.png", got));
    ASSERT_TRUE(cache.Store(Entry("http://a.test/x.png", 1000)));
    ASSERT_TRUE(cache.Lookup("http://a.test/x.png", got));
    EXPECT_EQ(got.body.size(), 1000u);
    EXPECT_EQ(got.etag, "\"v1\"");
    ASSERT_TRUE(cache.Refresh("http://a.test/x.png", 555));
    ASSERT_TRUE(cache.Lookup("http://a.test/x.png", got));
    EXPECT_EQ(got.freshUntil, 555);
    EXPECT_TRUE(cache.Remove("http://a.test/x.png"));
    EXPECT_FALSE(cache.Lookup("http://a.test/x.png", got));
    struct stat st {};
    ASSERT_EQ(stat((dir + "/c").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DiskCacheTest, TrimsLeastRecentlyUsedToTheByteLimit) {
    net::DiskCache cache;
    // A quarter of 10000 is 2500, so the 2000-byte bodies are accepted and the 5000-byte one at
    // the end is refused. Five bodies alone add up to 10000, which leaves no room for anything
    // else the files hold.
    ASSERT_TRUE(cache.Initialize(dir, 10000));
    ASSERT_TRUE(cache.Store(Entry("http://a.test/1", 2000)));
    ASSERT_TRUE(cache.Store(Entry("http://a.test/2", 2000)));
    ASSERT_TRUE(cache.Store(Entry("http://a.test/3", 2000)));
    // Age the files so the use order does not depend on the file system's clock resolution.
    for (const auto& f : std::filesystem::directory_iterator(dir))
        std::filesystem::last_write_time(f.path(), std::filesystem::last_write_time(f.path()) - std::chrono::hours(1));
    net::CacheEntry e;
    ASSERT_TRUE(cache.Lookup("http://a.test/1", e));  // 1 is now the most recently used
    ASSERT_TRUE(cache.Store(Entry("http://a.test/4", 2000)));
    ASSERT_TRUE(cache.Store(Entry("http://a.test/5", 2000)));
    EXPECT_LE(cache.TotalSize(), 10000);
    EXPECT_TRUE(cache.Lookup("http://a.test/5", e));
    EXPECT_FALSE(cache.Store(Entry("http://a.test/huge", 5000)));  // over a quarter of the limit
}

TEST_F(DiskCacheTest, ConcurrentWritersNeverLeaveAPartialEntry) {
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        writers.emplace_back([this, w] {
            // Each thread has its own cache object, so the writers meet only in the folder, as
            // separate processes would. Body sizes run from 1000 to 1239 and differ between
            // writers.
            net::DiskCache cache;
            ASSERT_TRUE(cache.Initialize(dir, 1 << 22));
            for (int i = 0; i < 40; ++i) cache.Store(Entry("http://a.test/shared", 1000 + 100 * w + i));
        });
    }
    net::DiskCache reader;
    ASSERT_TRUE(reader.Initialize(dir, 1 << 22));
    int seen = 0;
    for (int i = 0; i < 200; ++i) {
        net::CacheEntry e;
        // A miss is accepted, as no writer may have stored yet; a hit must be whole.
        if (reader.Lookup("http://a.test/shared", e)) {
            ++seen;
            EXPECT_GE(e.body.size(), 1000u);
            EXPECT_EQ(e.body.find_first_not_of('b'), std::string::npos);
        }
    }
    // Only after the join is an entry certain to exist, so the last lookup must succeed.
    for (auto& t : writers) t.join();
    net::CacheEntry e;
    EXPECT_TRUE(reader.Lookup("http://a.test/shared", e));
}

}  // namespace
