/*
 * Runs the address normaliser and the store's game, reminder, user data, dialog size and remind
 * text methods against stores of the test fixture. Effects in memory are read from the store
 * itself or from a Recorder connected to its signals. Effects on disk are read through Reloaded, a
 * second DataManager that loads what was written, so a save has to come before it. Stamps of
 * remind texts follow the test's clock, which the test moves forward by hand.
 */
#include <gtest/gtest.h>

#include "lobby/store/DataManager.h"
#include "lobby/store/NormalizeAppUrl.h"
#include "lobby/store/test/StoreFixture.h"
#include "sql/sqlite3x.h"
#include "tests/support/FullDisk.h"

namespace lobby {
namespace {

// Deriving from has_slots ends the connections when the recorder goes out of scope, which happens
// before the fixture's store is destroyed.
struct Recorder : sigslot::has_slots<> {
    std::vector<AppTimer> removed;
    std::vector<std::pair<std::string, std::string>> userData;
    int appsChanged = 0;
    int groupChanged = 0;
    void OnRemoved(const AppTimer& t) { removed.push_back(t); }
    void OnUserData(const kit::String& url, const kit::String& name) { userData.emplace_back(url, name); }
    void OnApps(const std::vector<AppItem>&) { ++appsChanged; }
    void OnGroup(const AppGroup&) { ++groupChanged; }
};

class DataManagerApps : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store = Store();
        store->Load();
    }
    // Takes nothing from the memory of store: what the new object shows was on disk.
    std::unique_ptr<DataManager> Reloaded() {
        auto again = Store();
        again->Load();
        return again;
    }
    std::unique_ptr<DataManager> store;
};

// The https and ftp addresses give the empty form. Addresses on the site are cut to the first path
// part, with site2 mapped to site; another host keeps its path and query and loses the fragment.
TEST(NormalizeAppUrl, Forms) {
    struct Case {
        const char* url;
        const char* normal;
    } cases[] = {
        {"https://g.site.test/101/", ""},
        {"ftp://g.site.test/", ""},
        {"http://g.site.test", "http://g.site.test/"},
        {"http://g.site.test/", "http://g.site.test/"},
        {"http:///abc", "http://"},
        {"http://", "http://"},
        {"http://g.site.test/101/start.do?x=1#top", "http://g.site.test/101"},
        {"http://g.site.test/101?from=tab", "http://g.site.test/101"},
        {"http://g.site.test/101#frag", "http://g.site.test/101"},
        {"http://g.site2.test/101/index", "http://g.site.test/101"},
        {"http://other.example/play/x?y=1#z", "http://other.example/play/x?y=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeAppUrl(c.url, "site.test"), c.normal) << c.url;
}

TEST_F(DataManagerApps, GameLookups) {
    Recorder rec;
    store->SignalAppsChanged.connect(&rec, &Recorder::OnApps);
    store->SignalGroupChanged.connect(&rec, &Recorder::OnGroup);
    // Id 1 comes twice here and once more in the tree, under three different names, so the lookups
    // below show which one wins.
    store->SetApps({AppItem{1, "", "", "一", "http://g.site.test/1/"}, AppItem{2, "", "", "二", "https://x.test/a"},
                    AppItem{1, "", "", "dup", "http://g.site.test/dup/"}});
    AppGroup tree;
    tree.items.push_back(AppItem{3, "", "", "三", "https://y.test/b"});
    tree.subgroups.emplace_back().items.push_back(AppItem{4, "", "", "四", "http://g.site.test/4/"});
    tree.subgroups[0].subgroups.emplace_back().items.push_back(AppItem{1, "", "", "组一", "http://g.site.test/1/"});
    store->SetGroupTree(tree);
    store->SetApps(store->apps);  // the guest session re-announces the list it holds
    // One for the new list and one for the re-announcement, which must also leave all three
    // entries in place.
    EXPECT_EQ(rec.appsChanged, 2);
    EXPECT_EQ(rec.groupChanged, 1);
    EXPECT_EQ(store->apps.size(), 3u);

    EXPECT_EQ(store->FindApp(1)->name, "一");
    EXPECT_EQ(store->FindApp(9), nullptr);
    EXPECT_EQ(store->GetAppName(4), "四");
    EXPECT_EQ(store->GetAppName(1), "一");
    EXPECT_EQ(store->GetAppName(9), "");
    EXPECT_EQ(store->FindAppByUrl("http://g.site.test/1/?a=1#b", "site.test")->id, 1);
    EXPECT_EQ(store->FindGroupAppByUrl("http://g.site2.test/4/x", "site.test")->id, 4);
    // Addresses without a comparison form match nothing.
    EXPECT_EQ(store->FindAppByUrl("https://x.test/a", "site.test"), nullptr);
    // Game 3 in the tree has such an address too; both forms are empty and still must not match.
    EXPECT_EQ(store->FindGroupAppByUrl("https://elsewhere.test/", "site.test"), nullptr);
}

TEST_F(DataManagerApps, RemoveAppTimer) {
    Recorder rec;
    store->SignalTimerRemoved.connect(&rec, &Recorder::OnRemoved);
    kit::Time t1(2030, 1, 1, 10, 0, 0), t2(2030, 1, 1, 11, 0, 0);
    store->AddAppTimer(AppTimer{7, t1, 0, "a", ""});
    store->AddAppTimer(AppTimer{7, t2, 0, "b", ""});
    store->AddAppTimer(AppTimer{7, t1, 0, "c", ""});
    struct Case {
        AppTimer timer;
        std::size_t signals;  // after the call
        std::vector<std::string> left;
    } cases[] = {
        {AppTimer{7, t1, 5, "other text", ""}, 1, {"b", "c"}},  // matched by time only, first one
        {AppTimer{7, kit::Time(2031, 1, 1), 0, "", ""}, 2, {"b", "c"}},  // no such time: still announced
        {AppTimer{8, t1, 0, "", ""}, 2, {"b", "c"}},                     // no list for the game: silent
        {AppTimer{7, t2, 0, "", ""}, 3, {"c"}},
        {AppTimer{7, t1, 0, "", ""}, 4, {}},
    };
    // The cases run in order on one store, so signals is a running total and left builds on the
    // removals before it.
    for (const auto& c : cases) {
        store->RemoveAppTimer(c.timer);
        EXPECT_EQ(rec.removed.size(), c.signals);
        std::vector<std::string> left;
        // Dereferences without a check: the list must still exist after its last timer is gone.
        for (const AppTimer& t : *store->FindAppTimers(7)) left.push_back(t.tip);
        EXPECT_EQ(left, c.left);
    }
    ASSERT_NE(store->FindAppTimers(7), nullptr);  // an emptied list stays
}

// Reminders of games missing from the list survive a save; exact duplicates are written once
// instead of failing the whole save.
TEST_F(DataManagerApps, SaveAppTimersKeepsEveryReminder) {
    kit::Time due(2031, 5, 6, 7, 8, 9);
    store->AddAppTimer(AppTimer{101, due, 0, "in list", "星海传说"});
    store->AddAppTimer(AppTimer{424242, due, 1, "not in list", "别的"});
    store->AddAppTimer(AppTimer{101, due + 60, 0, "twin", "星海传说"});
    store->AddAppTimer(AppTimer{101, due + 60, 0, "twin", "星海传说"});
    store->SaveAppTimers();
    auto again = Reloaded();
    ASSERT_NE(again->FindAppTimers(424242), nullptr);
    EXPECT_EQ(again->FindAppTimers(424242)->at(0).tip, "not in list");
    // Three timers were added for 101, but the twins are equal in all columns and TimerRows keeps
    // one of them.
    ASSERT_EQ(again->FindAppTimers(101)->size(), 2u);
    EXPECT_EQ(again->FindAppTimers(101)->at(0).time, due);
    EXPECT_EQ(again->FindAppTimers(101)->at(1).tip, "twin");

    again->RemoveAppTimer(AppTimer{424242, due, 0, "", ""});
    again->SaveAppTimers();
    // In memory the emptied list stays, but it yields no row, so a fresh load has no entry for the
    // game.
    EXPECT_TRUE(Reloaded()->FindAppTimers(424242) == nullptr);
}

// A full disk: the save answers false and the table keeps the rows it had; with room again the
// next save of the same reminders succeeds.
TEST_F(DataManagerApps, SaveAppTimersOnAFullDiskFailsKeepsTheRowsAndSucceedsLater) {
    kit::Time due(2031, 5, 6, 7, 8, 9);
    store->AddAppTimer(AppTimer{101, due, 0, "kept", "星海传说"});
    ASSERT_TRUE(store->SaveAppTimers());
    auto size = std::filesystem::file_size(StorePath());

    int code = test::InChild([&] {
        testsupport::FullDiskAbove disk(size + 512);
        // The tips alone take 200 * 100 = 20000 bytes, far above the 512 spare ones. The times all
        // differ, so no rows merge.
        for (int i = 0; i < 200; ++i) store->AddAppTimer(AppTimer{101, due + 60 + i, 0, std::string(100, 'x'), "g"});
        if (store->SaveAppTimers()) return 1;
        if (Reloaded()->FindAppTimers(101)->size() != 1) return 2;
        disk.Lift();
        // The failed save left the reminders in memory, so they can be written without adding them
        // again: 1 + 200 = 201 rows.
        if (!store->SaveAppTimers()) return 3;
        return Reloaded()->FindAppTimers(101)->size() == 201 ? 0 : 4;
    });
    EXPECT_EQ(code, 0) << "1: a failed save reported as done, 2: rows lost, 3: no save with room again, 4: rows missing";
    ASSERT_NE(Reloaded()->FindAppTimers(101), nullptr);
}

TEST_F(DataManagerApps, ReminderMarks) {
    store->SetReminderMark(101, true);
    store->SetReminderMark(555, true);
    store->SetReminderMark(101, true);
    ASSERT_EQ(store->timerMarks.size(), 3u);
    EXPECT_EQ(store->timerMarks[0].appname, "星海传说");
    EXPECT_TRUE(kit::IsNull(store->timerMarks[0].time));
    EXPECT_EQ(store->timerMarks[1].appname, "");
    const std::vector<AppTimer> copy = store->GetExpiredTimers();
    // Removes both marks of 101 at once and leaves the one of 555.
    store->SetReminderMark(101, false);
    ASSERT_EQ(copy.size(), 3u);  // a copy: the store's changes leave it
    EXPECT_EQ(copy[2].appid, 101);
    ASSERT_EQ(store->timerMarks.size(), 1u);
    EXPECT_EQ(store->GetExpiredTimers().size(), 1u);
    EXPECT_EQ(store->timerMarks[0].appid, 555);
    store->SaveAppTimers();
    EXPECT_TRUE(Reloaded()->timerMarks.empty());  // marks live in memory only
}

TEST_F(DataManagerApps, UserDataAndDialogSize) {
    Recorder rec;
    store->SignalUserData.connect(&rec, &Recorder::OnUserData);
    store->SetUserData("玩家", "http://img.site.test/h/2.png");
    store->SetUserData("", "http://img.site.test/other.png");  // re-announces what is stored
    // A name without an image is not taken either.
    store->SetUserData("other", "");
    ASSERT_EQ(rec.userData.size(), 3u);
    for (const auto& [url, name] : rec.userData) {
        EXPECT_EQ(url, "http://img.site.test/h/2.png");
        EXPECT_EQ(name, "玩家");
    }
    store->SaveDialogSize(kit::Rect(300, 40, 100, 540));  // negative width is kept as it is
    // Saving does not touch the rectangle in memory. The new one shows after a load, where left
    // 300 and width -200 give right 100 again.
    EXPECT_EQ(store->dialogRect, kit::Rect(0, 0, 1025, 720));
    auto again = Reloaded();
    EXPECT_EQ(again->userName, "玩家");
    EXPECT_EQ(again->userImageUrl, "http://img.site.test/h/2.png");
    EXPECT_EQ(again->dialogRect, kit::Rect(300, 40, 100, 540));
}

TEST_F(DataManagerApps, RemindTextsMostRecentFirst) {
    EXPECT_TRUE(store->AddRemindText("A"));
    // Moving the clock gives the texts different stamps, on which their order rests.
    clock += 10;
    EXPECT_TRUE(store->AddRemindText("B"));
    clock += 10;
    EXPECT_TRUE(store->AddRemindText("A"));
    EXPECT_TRUE(store->AddRemindText(""));  // the empty text is kept like any other
    std::vector<std::string> texts{"already"};
    // The entry already there is counted, and the second A did not add a row, so three texts were
    // loaded.
    EXPECT_EQ(store->LoadRemindTexts(texts), 4);
    EXPECT_EQ(texts[0], "already");
    // A and the empty text were added at the same clock value, so their order is left open; B is
    // older than both and comes last.
    EXPECT_EQ(texts[3], "B");
    EXPECT_TRUE(store->DeleteRemindText("A"));
    EXPECT_TRUE(store->DeleteRemindText("never stored"));
    texts.clear();
    EXPECT_EQ(store->LoadRemindTexts(texts), 2);
    EXPECT_EQ(texts.back(), "B");
}

}  // namespace
}  // namespace lobby
