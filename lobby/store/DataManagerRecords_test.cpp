/*
 * Checks account pictures, multi-account rows, the icon cache and the friend-request counters, and
 * also how stored rows survive a full disk, a killed writer and several processes writing at once.
 * The failing and competing writers run in child processes, which report by exit code or through a
 * pipe; the parent then reads the store and judges what is left. Icons go into a store of their
 * own, apart from the fixture's account store. The friend-request cases move the test's clock
 * instead of waiting.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/image/ImageBuffer.h"
#include "lobby/store/DataManager.h"
#include "lobby/store/test/StoreFixture.h"

namespace lobby {
namespace {

kit::Image Picture(int cx, int cy, kit::byte shade) {
    kit::ImageBuffer b(cx, cy);
    b.Fill(kit::RGBA{shade, shade, shade, 255});
    return kit::Image(b);
}

// Pixels that do not compress.
kit::Image Noise(int cx, int cy, std::uint32_t seed) {
    kit::ImageBuffer b(cx, cy);
    for (int p = 0; p < b.GetLength(); ++p) {
        // Unsigned arithmetic wraps, so this is a plain linear congruential generator; the colours
        // come from its upper bytes, as its low bits repeat quickly. The same seed gives the same
        // picture.
        seed = seed * 1664525 + 1013904223;
        b.Begin()[p] = kit::RGBA{kit::byte(seed >> 24), kit::byte(seed >> 16), kit::byte(seed >> 8), 255};
    }
    return kit::Image(b);
}

using test::InChild;

class DataManagerRecords : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = Store("null_id");
        store->Load();
    }
    std::unique_ptr<DataManager> store;
};

TEST_F(DataManagerRecords, AccountPictures) {
    EXPECT_TRUE(store->SaveAccountInfo("player.one@mail.test", Picture(4, 3, 200), "一号"));
    // Must neither clear the picture nor change the nickname; both are checked below.
    EXPECT_FALSE(store->SaveAccountInfo("player.one@mail.test", kit::Image(), "ignored"));
    kit::Image got;
    ASSERT_TRUE(store->GetAccountInfo("player.one@mail.test", got));
    EXPECT_TRUE(got.IsSame(Picture(4, 3, 200)));
    EXPECT_EQ(store->GetNickname("player.one@mail.test"), "一号");
    // Filled beforehand, so that a miss that wrote to it would show.
    kit::Image untouched = Picture(1, 1, 9);
    EXPECT_FALSE(store->GetAccountInfo("nobody", untouched));
    EXPECT_TRUE(untouched.IsSame(Picture(1, 1, 9)));
    EXPECT_EQ(store->GetNickname("nobody"), "");
}

TEST_F(DataManagerRecords, MultiAccounts) {
    std::vector<MultiAccountEntry> saved = {{"a@mail.test", "甲", "pw-a", true}, {"b@mail.test", "乙", "pw-b", false}};
    EXPECT_TRUE(store->SaveMultiAccounts(saved));
    EXPECT_TRUE(store->UpdateMultiAccount({"b@mail.test", "乙二", "pw-b2", true}));  // keeps selected and idx
    EXPECT_TRUE(store->UpdateMultiAccount({"c@mail.test", "丙", "pw-c", true}));    // no row: nothing written
    // One entry is there already: the loaded rows are appended, so they start at index 1 and the
    // count is 3.
    std::vector<MultiAccountEntry> list{{"x", "", "", false}};
    EXPECT_EQ(store->LoadMultiAccounts(list), 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].jid, "a@mail.test");
    EXPECT_TRUE(list[1].selected);
    EXPECT_EQ(list[1].pwd, "pw-a");
    EXPECT_EQ(list[2].jid, "b@mail.test");
    EXPECT_EQ(list[2].nickname, "乙二");
    EXPECT_EQ(list[2].pwd, "pw-b2");
    // The update passed true; the stored false has to win.
    EXPECT_FALSE(list[2].selected);
    EXPECT_TRUE(store->SaveMultiAccounts({}));
    list.clear();
    EXPECT_EQ(store->LoadMultiAccounts(list), 0);
}

TEST_F(DataManagerRecords, IconCache) {
    auto icons = Store("icon_");
    icons->Load();
    std::vector<IconCacheEntry> cache = {{"http://img.site.test/icons/101s.png", Picture(16, 16, 10)},
                                         {"http://img.site.test/icons/102s.png", Picture(16, 16, 20)}};
    EXPECT_TRUE(icons->SaveIconCache(cache));
    EXPECT_FALSE(icons->SaveIconCache({}));  // stored icons stay
    std::vector<IconCacheEntry> loaded{{"stale", kit::Image()}};
    EXPECT_TRUE(icons->LoadIconCache(loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].url, "http://img.site.test/icons/102s.png");
    EXPECT_TRUE(loaded[1].image.IsSame(Picture(16, 16, 20)));
    EXPECT_EQ(icons->GetNickname(loaded[0].url), "urlicon");
}

// A save that fails part-way (the disk is full) keeps what was stored before, and the store
// still opens afterwards.
TEST_F(DataManagerRecords, FullDiskKeepsPreviousRows) {
    auto icons = Store("icon_");
    icons->Load();
    std::vector<IconCacheEntry> cache = {{"http://img.site.test/a.png", Picture(8, 8, 1)}};
    ASSERT_TRUE(icons->SaveIconCache(cache));
    ASSERT_TRUE(store->SaveMultiAccounts({{"a@mail.test", "甲", "pw", true}}));
    ASSERT_TRUE(store->SaveAccountInfo("a@mail.test", Picture(2, 2, 50), "甲"));
    // One limit serves both files, so it starts from the larger.
    auto size = std::max(std::filesystem::file_size(StorePath("null_id")), std::filesystem::file_size(StorePath("icon_")));

    int code = InChild([&] {
        test::LimitFileSize(size + 2048);
        std::vector<IconCacheEntry> big;
        for (int i = 0; i < 40; ++i) big.push_back({"http://img.site.test/" + std::to_string(i), Noise(64, 64, i)});
        std::vector<MultiAccountEntry> many;
        // The letters repeat after 26 entries; the appended number keeps the ids distinct.
        for (int i = 0; i < 200; ++i) many.push_back({std::string(200, char('a' + i % 26)) + std::to_string(i), "", "", false});
        bool iconsSaved = icons->SaveIconCache(big);
        bool accounts = store->SaveMultiAccounts(many);
        // A single noise picture has 64 * 64 * 3 = 12288 bytes of colour, well above the 2048
        // spare ones.
        bool picture = store->SaveAccountInfo("a@mail.test", big[5].image, "new");
        return iconsSaved || accounts || picture ? 1 : 0;
    });
    EXPECT_EQ(code, 0);

    std::vector<IconCacheEntry> loaded;
    EXPECT_TRUE(icons->LoadIconCache(loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].url, "http://img.site.test/a.png");
    std::vector<MultiAccountEntry> accounts;
    EXPECT_EQ(store->LoadMultiAccounts(accounts), 1);
    kit::Image picture;
    ASSERT_TRUE(store->GetAccountInfo("a@mail.test", picture));
    EXPECT_TRUE(picture.IsSame(Picture(2, 2, 50)));
    EXPECT_EQ(store->GetNickname("a@mail.test"), "甲");
}

// A writer killed at any point of a save leaves either the old or the new rows, whole.
TEST_F(DataManagerRecords, KilledWriterLeavesAWholeSave) {
    auto user = Store();
    user->Load();
    // 300 games with one reminder each make a save of 300 rows, with many points at which it can
    // be cut off.
    for (int i = 0; i < 300; ++i) user->AddAppTimer(AppTimer{1000 + i, kit::Time(2031, 1, 1) + i, 0, "tip", "game"});
    user->SaveAppTimers();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        // Saves in a loop until the parent kills it. Each round gives all rows the same new tip,
        // so rows of two saves cannot pass for one.
        for (int round = 0;; ++round) {
            for (auto& [id, list] : user->timers) list[0].tip = "round " + std::to_string(round);
            user->SaveAppTimers();
            // Sent after the second round's save, so the kill cannot come before the child has
            // saved at all.
            if (round == 1 && write(ready[1], "x", 1) != 1) _exit(3);
        }
    }
    // With the parent's write end closed, read returns 0 if the child dies early instead of
    // waiting for ever.
    close(ready[1]);
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    // The child must be gone before the store is opened again.
    waitpid(pid, nullptr, 0);

    auto again = Store();
    again->Load();
    ASSERT_EQ(again->timers.size(), 300u);
    std::string tip = again->timers.begin()->second.at(0).tip;
    // True when the tip begins with "round ", so the rows come from the child and not from the
    // parent's first save.
    EXPECT_EQ(tip.rfind("round ", 0), 0u);
    for (const auto& [id, list] : again->timers) EXPECT_EQ(list.at(0).tip, tip);  // one save, not a mix
}

// Three lobby processes writing the same store at once lose nothing: they wait for each other.
TEST_F(DataManagerRecords, ConcurrentProcessesWaitForEachOther) {
    std::vector<pid_t> children;
    for (int p = 0; p < 3; ++p) {
        pid_t pid = fork();
        if (pid == 0) {
            auto mine = Store("null_id");
            for (int i = 0; i < 15; ++i)
                if (!mine->AddRemindText("p" + std::to_string(p) + "-" + std::to_string(i))) _exit(1);
            // _exit leaves without running the test framework's or the fixture's cleanup in the
            // child.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = testsupport::WaitChild(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> texts;
    // 3 processes times 15 different texts; a lost write would make it fewer.
    EXPECT_EQ(store->LoadRemindTexts(texts), 45);
}

TEST_F(DataManagerRecords, FriendRequests) {
    auto user = Store();
    user->Load();
    kit::Time start = clock;
    struct Case {
        std::int64_t requestedAgo;
        bool recent;
    } cases[] = {{0, true}, {86399, true}, {86400, false}, {-3600, true}};
    for (const Case& c : cases) {
        // Marks uid-1 as if the request had been made that long ago, then returns to start. -3600
        // puts it an hour ahead, which counts as recent.
        clock = start - c.requestedAgo;
        ASSERT_TRUE(user->MarkFriendRequested("uid-1"));
        clock = start;
        EXPECT_EQ(user->WasFriendRequestedRecently("uid-1"), c.recent) << c.requestedAgo;
    }
    EXPECT_FALSE(user->WasFriendRequestedRecently("uid-2"));

    EXPECT_EQ(user->GetTodayFriendRequestCount(), 0);  // creates today's row
    EXPECT_TRUE(user->AddFriendRequestCount(99));
    EXPECT_TRUE(user->CanSendFriendRequests());
    EXPECT_TRUE(user->AddFriendRequestCount(1));
    EXPECT_FALSE(user->CanSendFriendRequests());
    EXPECT_EQ(user->GetTodayFriendRequestCount(), 100);

    clock = start + 86400;  // a new day
    // The stored 100 belongs to the day before, so the count starts again and ends at 5.
    EXPECT_TRUE(user->AddFriendRequestCount(5));
    EXPECT_EQ(user->GetTodayFriendRequestCount(), 5);
    clock = start + 2 * 86400;
    // This call already resets the count for the new day, so the next one reads 0.
    EXPECT_TRUE(user->CanSendFriendRequests());
    EXPECT_EQ(user->GetTodayFriendRequestCount(), 0);
}

}  // namespace
}  // namespace lobby
