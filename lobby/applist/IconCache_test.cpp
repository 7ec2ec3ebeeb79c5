/*
 * Pins down how the icon cache behaves through its static calls: exact lookup by URL, replacement
 * of changed pixels, a fixed capacity with eviction by last use, and a round trip through the
 * store. Since that state outlives a test, the fixture empties the cache around each one. Solid
 * makes images told apart by shade or size, and Urls reads the cache's order from Entries.
 */
#include "lobby/applist/IconCache.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/SettingKeys.h"
#include "kit/image/ImageBuffer.h"
#include "lobby/store/DataManager.h"
#include "tests/support/TempDir.h"

namespace lobby {
namespace {

kit::Image Solid(int cx, int cy, std::uint8_t shade) {
    kit::ImageBuffer b(cx, cy);
    b.Fill(kit::RGBA{shade, shade, shade, 255});
    return kit::Image(b);
}

std::vector<std::string> Urls() {
    std::vector<std::string> urls;
    for (const IconCacheEntry& e : IconCache::Entries()) urls.push_back(e.url);
    return urls;
}

class IconCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        IconCache::Clear();
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, folder.path.string());
    }
    void TearDown() override {
        IconCache::Clear();
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, "");
    }
    // A member, so the folder exists before SetUp names it in the config and outlives TearDown,
    // which takes the setting back.
    testsupport::TempDir folder{"iconcache"};
};

TEST_F(IconCacheTest, PutAndFind) {
    kit::Image found;
    EXPECT_FALSE(IconCache::Find("http://img.site.test/a.png", found));
    // Put answers whether a known URL's picture was replaced, so false for a new URL is not a
    // failure.
    EXPECT_FALSE(IconCache::Put(Solid(16, 16, 1), "http://img.site.test/a.png"));  // new
    EXPECT_FALSE(IconCache::Put(Solid(16, 16, 2), "http://img.site.test/b.png"));
    ASSERT_TRUE(IconCache::Find("http://img.site.test/a.png", found));
    EXPECT_TRUE(found.IsSame(Solid(16, 16, 1)));
    EXPECT_FALSE(IconCache::Find("http://IMG.site.test/a.png", found));  // byte for byte

    // A known URL: replaced when the pixels changed, whatever the size.
    EXPECT_TRUE(IconCache::Put(Solid(16, 16, 9), "http://img.site.test/a.png"));
    ASSERT_TRUE(IconCache::Find("http://img.site.test/a.png", found));
    EXPECT_TRUE(found.IsSame(Solid(16, 16, 9)));
    // The shade is still 9, so the size alone makes this a change.
    EXPECT_TRUE(IconCache::Put(Solid(20, 20, 9), "http://img.site.test/a.png"));
    ASSERT_TRUE(IconCache::Find("http://img.site.test/a.png", found));
    EXPECT_EQ(found.GetSize(), kit::Size(20, 20));
    // Replacing twice left one entry for a.png, not three.
    EXPECT_EQ(Urls(), (std::vector<std::string>{"http://img.site.test/a.png", "http://img.site.test/b.png"}));
}

TEST_F(IconCacheTest, BoundedByTheLeastRecentlyUsed) {
    for (size_t i = 0; i < IconCache::kMaxIcons; ++i) IconCache::Put(Solid(1, 1, 0), "u" + std::to_string(i));
    kit::Image found;
    ASSERT_TRUE(IconCache::Find("u0", found));  // u0 is now used more recently than u1
    // The cache is full, so one icon must go: u1, because the lookup above made u0 the more recent
    // of the two.
    EXPECT_FALSE(IconCache::Put(Solid(1, 1, 0), "new"));
    EXPECT_EQ(IconCache::Entries().size(), IconCache::kMaxIcons);
    // These lookups also count as uses, but the eviction is already done, so their order does not
    // matter.
    EXPECT_TRUE(IconCache::Find("u0", found));
    EXPECT_FALSE(IconCache::Find("u1", found));
    EXPECT_TRUE(IconCache::Find("new", found));
    EXPECT_TRUE(IconCache::Find("u2", found));
}

TEST_F(IconCacheTest, SaveThenLoadKeepsTheOrder) {
    IconCache::Load();  // no store yet: nothing
    EXPECT_TRUE(IconCache::Entries().empty());
    const char* urls[] = {"http://img.site.test/c.png", "http://img.site.test/a.png", "http://img.site.test/b.png"};
    // The shades are 0, 50 and 100, so a mix-up of pictures between URLs would show.
    for (int i = 0; i < 3; ++i) IconCache::Put(Solid(16, 16, std::uint8_t(i * 50)), urls[i]);
    IconCache::Save();
    IconCache::Clear();
    // Load must replace the contents, not add to them: this URL is absent from the list compared
    // below.
    IconCache::Put(Solid(2, 2, 0), "stale");
    IconCache::Load();
    EXPECT_EQ(Urls(), std::vector<std::string>(std::begin(urls), std::end(urls)));
    kit::Image found;
    ASSERT_TRUE(IconCache::Find(urls[2], found));
    EXPECT_TRUE(found.IsSame(Solid(16, 16, 100)));

    // A row that does not decode loads as an empty icon.
    DataManager store("icon_");
    // Written through the store directly, so that Load meets a row that never passed through Put.
    std::vector<IconCacheEntry> rows{{"http://img.site.test/broken.png", kit::Image()}};
    ASSERT_TRUE(store.SaveIconCache(rows));
    IconCache::Load();
    ASSERT_EQ(Urls(), std::vector<std::string>{"http://img.site.test/broken.png"});
    ASSERT_TRUE(IconCache::Find("http://img.site.test/broken.png", found));
    EXPECT_TRUE(found.IsEmpty());
}

}  // namespace
}  // namespace lobby
