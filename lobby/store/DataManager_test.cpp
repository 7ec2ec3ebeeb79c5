#include "lobby/store/DataManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "lobby/store/GroupXml.h"
#include "lobby/store/test/StoreFixture.h"
#include "sql/sqlite3x.h"

namespace lobby {
namespace {

using sql::test::ReadBytes;

struct Recorder : sigslot::has_slots<> {
    std::vector<AppTimer> added;
    std::vector<std::vector<AppTimer>> expired;
    void OnAdded(const AppTimer& t) { added.push_back(t); }
    void OnExpired(const std::vector<AppTimer>& list) { expired.push_back(list); }
};

class DataManagerLoad : public test::StoreTest {};

TEST_F(DataManagerLoad, FirstStartCreatesAnEncryptedPrivateStore) {
    auto store = Store();
    Recorder rec;
    store->SignalTimersExpired.connect(&rec, &Recorder::OnExpired);
    EXPECT_TRUE(store->Load());
    EXPECT_EQ(store->apps.size(), 15u);
    EXPECT_EQ(store->dialogRect, kit::Rect(0, 0, 1025, 720));
    EXPECT_TRUE(store->timers.empty());
    EXPECT_TRUE(rec.expired.empty());
    EXPECT_EQ(store->key, "12345Kq7w!mP2v");

    struct stat st {};
    ASSERT_EQ(stat(StorePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    auto bytes = ReadBytes(StorePath());
    EXPECT_EQ(sql::test::Hex(bytes.data(), 16), "5793b7943f904e5274c6fd560a9bae3b");
    sql::sqlite3_connection con(StorePath(), "12345Kq7w!mP2v");
    EXPECT_EQ(con.executestring("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master "
                                "WHERE type='table' ORDER BY rowid)"),
              "applist,appsettimelist,userdata,dialogsize,recentapps,accountsinfo,multiaccountfullinfo,"
              "gameremind,friendlist,addfriendstatistic");
}

TEST_F(DataManagerLoad, ReadsAStoreWrittenEarlier) {
    for (const char* fixture : {"store-user.db", "store-user-hdr16.db", "store-rekeyed-4096.db"}) {
        SCOPED_TRACE(fixture);
        InstallFixture(fixture);
        auto store = Store();
        Recorder rec;
        store->SignalTimerAdded.connect(&rec, &Recorder::OnAdded);
        store->SignalTimersExpired.connect(&rec, &Recorder::OnExpired);
        store->Load();
        ASSERT_EQ(rec.added.size(), 1u);  // due 2024-11-28: pending
        EXPECT_EQ(rec.added[0].appid, 101);
        EXPECT_EQ(rec.added[0].time, kit::Time(2024, 11, 28, 8, 0, 0));
        EXPECT_EQ(rec.added[0].tip, "打怪提醒");
        EXPECT_EQ(rec.added[0].type, 1);
        EXPECT_EQ(rec.added[0].appname, "星际农场");
        ASSERT_EQ(store->FindAppTimers(101)->size(), 1u);
        ASSERT_EQ(rec.expired.size(), 1u);  // due 2013: past, reported once
        ASSERT_EQ(rec.expired[0].size(), 1u);
        EXPECT_EQ(rec.expired[0][0].appid, 205);
        EXPECT_EQ(rec.expired[0][0].appname, "三国风云");
        EXPECT_EQ(store->FindAppTimers(205), nullptr);
        EXPECT_EQ(store->userName, "测试用户");
        EXPECT_EQ(store->userImageUrl, "http://img.site.test/h/1.png");
        EXPECT_EQ(store->dialogRect, kit::Rect(10, 20, 1035, 740));
    }
}

TEST_F(DataManagerLoad, DueSecondDecidesBetweenMarkAndPending) {
    {
        auto writer = Store();
        writer->Load();
        writer->AddAppTimer(AppTimer{101, clock - 1, 0, "past", ""});
        writer->AddAppTimer(AppTimer{101, clock, 0, "now", ""});
        writer->SaveAppTimers();
    }
    auto store = Store();
    store->Load();
    ASSERT_EQ(store->timerMarks.size(), 1u);
    EXPECT_EQ(store->timerMarks[0].tip, "past");
    ASSERT_EQ(store->FindAppTimers(101)->size(), 1u);
    EXPECT_EQ(store->FindAppTimers(101)->at(0).tip, "now");
}

// Counts written by another program, far outside years 1-9999, read as Null times at once.
TEST_F(DataManagerLoad, StoredCountsOutsideTheCalendarReadAsNull) {
    Store()->Load();
    {
        sql::sqlite3_connection con(StorePath(), "12345Kq7w!mP2v");
        con.executenonquery("INSERT INTO appsettimelist VALUES(101, 9223372036854775807, 'far', 0, '')");
        con.executenonquery("INSERT INTO appsettimelist VALUES(102, -9223372036854775808, 'early', 0, '')");
        con.executenonquery("INSERT INTO friendlist VALUES('uid-min', -9223372036854775808)");
        con.executenonquery("INSERT INTO friendlist VALUES('uid-max', 9223372036854775807)");
    }
    auto store = Store();
    Recorder rec;
    store->SignalTimerAdded.connect(&rec, &Recorder::OnAdded);
    store->Load();
    EXPECT_TRUE(rec.added.empty());
    ASSERT_EQ(store->timerMarks.size(), 2u);
    for (const AppTimer& t : store->timerMarks) EXPECT_TRUE(kit::IsNull(t.time)) << t.tip;
    EXPECT_FALSE(store->WasFriendRequestedRecently("uid-min"));
    EXPECT_FALSE(store->WasFriendRequestedRecently("uid-max"));
}

// A file under another key reads as an empty store and is never overwritten.
TEST_F(DataManagerLoad, ForeignKeyFileIsLeftAlone) {
    InstallFixture("store-wrongkey.db");
    auto before = ReadBytes(StorePath());
    auto store = Store();
    store->Load();
    EXPECT_TRUE(store->timers.empty());
    EXPECT_TRUE(store->timerMarks.empty());
    EXPECT_EQ(store->userName, "");
    EXPECT_EQ(store->apps.size(), 15u);
    store->AddAppTimer(AppTimer{101, clock + 60, 0, "x", ""});
    store->SaveAppTimers();
    store->SaveDialogSize(kit::Rect(1, 2, 3, 4));
    EXPECT_TRUE(store->CreateTables());  // every statement fails and is skipped
    EXPECT_FALSE(store->AddRemindText("x"));
    EXPECT_FALSE(store->SaveMultiAccounts({}));
    EXPECT_EQ(ReadBytes(StorePath()), before);
}

// Without a usable folder every operation gives its failure value and nothing is written anywhere.
TEST_F(DataManagerLoad, MissingFolderOrBadNameGivesFailureValues) {
    struct Case {
        std::string folder;
        std::string name;
    } cases[] = {{dir.File("missing/deeper"), "12345"},
                 {"", "12345"},
                 {configDir, "../escape"},
                 {configDir, ""},
                 {configDir, "unreadable"}};  // its file is a folder
    std::filesystem::create_directory(StorePath("unreadable"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " / " + c.name);
        qvbase::Config::Instance().Set(qvbase::kRunConfigDir.key, c.folder);
        auto store = Store(c.name);
        EXPECT_TRUE(store->Load());
        EXPECT_EQ(store->apps.size(), 15u);
        EXPECT_EQ(store->dialogRect, kit::Rect(0, 0, 1025, 720));
        EXPECT_THROW(store->CreateTables(), sql::database_error);
        std::vector<std::string> texts{"kept"};
        EXPECT_FALSE(store->AddRemindText("a"));
        EXPECT_FALSE(store->DeleteRemindText("a"));
        EXPECT_EQ(store->LoadRemindTexts(texts), 0);
        EXPECT_FALSE(store->MarkFriendRequested("7"));
        EXPECT_FALSE(store->WasFriendRequestedRecently("7"));
        EXPECT_FALSE(store->CanSendFriendRequests());
        EXPECT_EQ(store->GetTodayFriendRequestCount(), 0);
        EXPECT_FALSE(store->AddFriendRequestCount(1));
        std::vector<MultiAccountEntry> accounts;
        EXPECT_EQ(store->LoadMultiAccounts(accounts), 0);
        EXPECT_FALSE(store->UpdateMultiAccount(MultiAccountEntry{"a", "", "", false}));
        std::vector<IconCacheEntry> icons{IconCacheEntry{"u", kit::Image()}};
        EXPECT_FALSE(store->LoadIconCache(icons));
        EXPECT_TRUE(icons.empty());
        EXPECT_EQ(store->GetNickname("a"), "");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(configDir), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("lobby.db")));
}

TEST_F(DataManagerLoad, GroupTreeComesFromGroupXml) {
    struct Case {
        const char* content;  // null: no file
        std::size_t groups;
    } cases[] = {{nullptr, 0}, {"", 0}, {"<gamelist><type name=\"a\">", 0}, {"<other/>", 0},
                 {"<gamelist><type name=\"热门\"><app><id>101</id><name>星海传说</name></app></type></gamelist>", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        std::filesystem::remove(GetGroupXmlPath());
        if (c.content) {
            ASSERT_TRUE(SaveGroupXml(c.content));
        }
        auto store = Store();
        store->Load();
        EXPECT_EQ(store->groupTree.subgroups.size(), c.groups);
        EXPECT_EQ(store->apps.size(), 15u);
    }
    auto store = Store();
    store->Load();
    EXPECT_EQ(store->GetAppName(101), "星海传说");  // the default list comes first
    EXPECT_EQ(store->groupTree.subgroups[0].name, "热门");
}

}  // namespace
}  // namespace lobby
