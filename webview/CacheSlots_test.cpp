#include "webview/CacheSlots.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "tests/support/GLibPump.h"
#include "tests/support/TempDir.h"

namespace webview {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(CacheSlots, RunningHostsNeverShareASlot) {
    testsupport::TempDir tmp("slots");
    std::string base = (tmp.path / "c").string();
    EXPECT_EQ(TakeCacheSlot(base), base + "/slot-0");
    EXPECT_EQ(TakeCacheSlot(base), base + "/slot-1");  // slot-0 is held (by this process, through another descriptor)
}

TEST(CacheSlots, ClearingEmptiesIdleSlotsAndAsksTheHostsOfTheOthers) {
    testsupport::TempDir tmp("slots");
    fs::path base = tmp.path / "c";
    std::string own = TakeCacheSlot(base.string());
    std::string other = TakeCacheSlot(base.string());  // stands for another running host
    Touch(fs::path(own) / "WebKitCache/a");
    Touch(fs::path(other) / "WebKitCache/b");
    Touch(base / "slot-5/WebKitCache/Version 16/c");  // left by an earlier run
    Touch(base / "slot-5.lock");
    Touch(tmp.path / "outside");
    fs::create_symlink(tmp.path / "outside", base / "slot-5/link");

    int heard = 0;
    CacheClearWatch watch(base.string(), [&] { ++heard; });
    EXPECT_TRUE(ClearCaches(base.string(), own));
    EXPECT_TRUE(fs::is_empty(base / "slot-5"));
    EXPECT_TRUE(fs::exists(tmp.path / "outside"));
    EXPECT_TRUE(fs::exists(fs::path(own) / "WebKitCache/a"));  // the caller clears its own
    EXPECT_TRUE(fs::exists(fs::path(other) / "WebKitCache/b"));  // its host does, when asked
    testsupport::RunLoopPasses(20);
    EXPECT_EQ(heard, 0) << "a host heard its own request";

    // Another party's request is heard.
    std::ofstream(base / "clear-request") << "another host";
    EXPECT_TRUE(testsupport::RunLoopUntil([&] { return heard == 1; }));

    // Nothing to clear: no other slot held, the idle ones empty.
    testsupport::TempDir lone("slots");
    std::string only = TakeCacheSlot((lone.path / "c").string());
    EXPECT_FALSE(ClearCaches((lone.path / "c").string(), only));
}

}  // namespace
}  // namespace webview
