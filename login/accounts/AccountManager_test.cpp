/*
 * Runs the saved-account list and its table functions against real encrypted database files. The
 * fixture gives each test its own temporary directory and a store path inside it. InsertRaw seeds
 * rows and RawRows reads them back over connections of their own, so a test can compare what the
 * store holds with what the manager keeps in memory. A second manager loading the same path stands
 * for the next start of the client. Where a second process or a full disk is needed, the work runs
 * in a child process that reports through its exit code.
 */
#include "login/accounts/AccountManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "sys/log/Logging.h"
#include "login/accounts/AccountTable.h"
#include "sql/sqlite3x.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullDisk.h"
#include "tests/support/FileText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using tavlin::Account;

// The count that stands for kit::Null in the logintime column. Stores already written hold it, so
// the literal pins the format instead of asking the kit for its current value.
constexpr int64_t kNullCount = -1034055504000LL;

kit::Time At(int y, int mo, int d, int h, int mi, int s) { return kit::Time(y, mo, d, h, mi, s); }

// savepasswd follows from the password: a non-empty one is marked as kept, an empty one is not.
// Tests that need another combination, such as a typed password that is not to be stored, set the
// flag afterwards.
Account Make(std::string name, std::string passwd, int uid, bool autologin, kit::Time when = kit::Null) {
    Account a;
    a.name = std::move(name);
    a.passwd = std::move(passwd);
    a.uid = uid;
    a.autologin = autologin;
    a.savepasswd = !a.passwd.empty();
    a.logintime = when;
    return a;
}

// A row as the table holds it, with plain integers. An Account would turn autologin into a bool
// and the count into a time, hiding the difference between a stored 5 and a stored 1.
struct Row {
    std::string name, passwd;
    int64_t autologin, uid, logintime;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "(" << r.name << "," << r.passwd << "," << r.autologin << "," << r.uid << "," << r.logintime << ")";
}

class AccountManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a path
        // without a directory.
        ASSERT_FALSE(tmp.path.empty());
        dir = tmp.path.string();
        path = dir + "/accountlobby.db";
    }
    // Runs before the members are destroyed, so a log opened under dir is closed before the
    // temporary directory goes.
    void TearDown() override { sys::CloseLogFile(); }

    // Rows come in rowid order, not by login time. REPLACE deletes the old row and inserts a new
    // one, so a rewritten account moves behind the rows left alone, and the expected lists depend
    // on that.
    std::vector<Row> RawRows(const std::string& key = lobby::AccountManager::StoreKey()) {
        sql::sqlite3_connection con(path, key);
        sql::sqlite3_command cmd(con, "SELECT name,passwd,autologin,uid,logintime FROM account ORDER BY rowid");
        sql::sqlite3_reader r = cmd.executereader();
        std::vector<Row> rows;
        while (r.read()) rows.push_back({r.getstring(0), r.getstring(1), r.getint64(2), r.getint64(3), r.getint64(4)});
        return rows;
    }
    // Binds the values just as given, so it can seed what WriteAccountRow would not write, such as
    // autologin 5 or a count of INT64_MAX. It makes the table first, so it also serves to create
    // the store.
    void InsertRaw(const std::vector<Row>& rows) {
        sql::sqlite3_connection con(path, lobby::AccountManager::StoreKey());
        con.executenonquery(tavlin::kCreateAccountTable);
        for (const Row& row : rows) {
            sql::sqlite3_command cmd(con, tavlin::kReplaceAccount);
            cmd.bind(1, row.name);
            cmd.bind(2, row.passwd);
            cmd.bind(3, row.autologin);
            cmd.bind(4, row.uid);
            cmd.bind(5, row.logintime);
            cmd.executenonquery();
        }
    }
    std::string LogText() {
        // Lines may still be buffered; without the flush the file could lack the message a test
        // looks for.
        sys::FlushLogFile();
        return testsupport::ReadText(dir + "/test.log");
    }

    testsupport::TempDir tmp{"login-accounts"};
    std::string dir, path;
};

TEST(AccountTable, TimeCountsAndNull) {
    EXPECT_EQ(tavlin::LoginTimeToCount(kit::Null), kNullCount);
    EXPECT_EQ(tavlin::LoginTimeToCount(At(2013, 5, 20, 21, 30, 15)), 63536304615LL);
    EXPECT_TRUE(kit::IsNull(tavlin::CountToLoginTime(kNullCount)));
    // Counts start with year 0, so 0 lies before year 1, the first year that reads back as a time.
    EXPECT_TRUE(kit::IsNull(tavlin::CountToLoginTime(0)));
    EXPECT_EQ(tavlin::CountToLoginTime(63536304615LL), At(2013, 5, 20, 21, 30, 15));
}

TEST_F(AccountManagerTest, LoadReadsRowsNewestFirstWithFlagsAndNullTimes) {
    InsertRaw({{"old", "", 0, 7, 63532022400LL},
               {"never", "pw", 1, 0, kNullCount},
               {"new", "secret", 5, 9, 63536304615LL}});
    // "never" is seeded between the others but must come last: its Null count is negative, so the
    // descending order by logintime puts it below every real login.
    lobby::AccountManager m;
    m.Load(path);
    ASSERT_EQ(m.accounts.size(), 3u);
    EXPECT_EQ(m.accounts[0].name, "new");
    EXPECT_TRUE(m.accounts[0].autologin) << "autologin 5 reads as true";
    EXPECT_TRUE(m.accounts[0].savepasswd);
    EXPECT_EQ(m.accounts[0].logintime, At(2013, 5, 20, 21, 30, 15));
    EXPECT_EQ(m.accounts[1].name, "old");
    EXPECT_FALSE(m.accounts[1].savepasswd) << "an empty password is not remembered";
    EXPECT_FALSE(m.accounts[1].autologin);
    EXPECT_EQ(m.accounts[2].name, "never");
    EXPECT_TRUE(kit::IsNull(m.accounts[2].logintime)) << "the Null count reads back as Null";
}

// A store that does not exist yet (the client does not load one it does not find) is made,
// private, with its table, by the first write: an update or a whole save.
TEST_F(AccountManagerTest, FirstWriteCreatesAMissingStore) {
    // Both rounds use the same path, so the store is removed at the end of each; otherwise the
    // second round would find the first one's file.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Update");
        lobby::AccountManager m;
        // The path is set directly because Load would create the store itself, and then the write
        // under test would not be the one that makes it.
        m.dbPath = path;
        if (save) {
            m.accounts.push_back(Make("s", "spw", 2, false));
            m.Save();
        } else {
            m.Update(Make("u", "upw", 1, true));
        }
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Only the owner may read or write the file, which holds passwords.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        lobby::AccountManager again;
        again.Load(path);
        ASSERT_EQ(again.accounts.size(), 1u);
        EXPECT_EQ(again.accounts[0].name, save ? "s" : "u");
        EXPECT_EQ(again.accounts[0].passwd, save ? "spw" : "upw");
        fs::remove(path);
    }
}

TEST_F(AccountManagerTest, CountsOutsideTheCalendarReadAsNull) {
    // The third count is the edge case: 366 days of 86400 seconds fill year 0, so one second less
    // is the last moment before year 1. The other two are the ends of the integer range, where a
    // careless conversion would overflow.
    InsertRaw({{"far", "", 0, 3, INT64_MAX}, {"early", "", 0, 4, INT64_MIN}, {"year0", "", 0, 5, 366LL * 86400 - 1}});
    lobby::AccountManager m;
    m.Load(path);
    ASSERT_EQ(m.accounts.size(), 3u);
    for (const Account& a : m.accounts) EXPECT_TRUE(kit::IsNull(a.logintime)) << a.name;
}

TEST_F(AccountManagerTest, SaveWritesTheListAndLeavesUnsavedPasswordsInMemory) {
    lobby::AccountManager m;
    // Load on a missing path makes the store, so the mode can be checked before anything is saved.
    m.Load(path);
    EXPECT_TRUE(m.accounts.empty());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Account forgetful = Make("b", "typed", 2, false, At(2020, 1, 2, 3, 4, 5));
    // Make has set the flag because "typed" is not empty. With it cleared, the row gets an empty
    // password while the account in the list keeps "typed".
    forgetful.savepasswd = false;
    m.accounts = {Make("a", "pw", 1, true), forgetful};
    m.Save();
    EXPECT_EQ(m.accounts[1].passwd, "typed");
    EXPECT_EQ(RawRows(), (std::vector<Row>{{"a", "pw", 1, 1, kNullCount},
                                          {"b", "", 0, 2, At(2020, 1, 2, 3, 4, 5).Get()}}));

    // Save replaces the whole table.
    m.accounts.erase(m.accounts.begin());
    m.Save();
    EXPECT_EQ(RawRows().size(), 1u);

    lobby::AccountManager again;
    again.Load(path);
    ASSERT_EQ(again.accounts.size(), 1u);
    EXPECT_EQ(again.accounts[0].name, "b");
    // The flag has no column of its own; it reads back as false because the stored password is
    // empty.
    EXPECT_FALSE(again.accounts[0].savepasswd);
}

// Two lobby processes on one store: what the other one wrote after this one loaded outlives
// this one's removal and save, and a reload shows it.
TEST_F(AccountManagerTest, RemoveAndSaveKeepWhatAnotherProcessWroteAndReloadShowsIt) {
    // x logged in 100 seconds after y, so the loaded list is x, then y.
    InsertRaw({{"x", "xpw", 0, 1, 63532022400LL}, {"y", "old", 0, 2, 63532022300LL}});
    lobby::AccountManager mine;
    mine.Load(path);
    int status = testsupport::RunInChild([&] {
        lobby::AccountManager theirs;
        theirs.Load(path);
        if (!theirs.Find("y")) return 1;
        // A copy, because Find returns a pointer into the list that Update is about to change.
        Account y = *theirs.Find("y");
        y.passwd = "new";
        theirs.Update(y);
        theirs.Update(Make("z", "zpw", 3, false, At(2021, 6, 2, 0, 0, 0)));
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    mine.Remove("x");
    // Only x's row is deleted. The y in this list still has the password "old", but it is
    // unchanged since it was loaded, so it is not written over the child's "new".
    mine.Save();
    EXPECT_EQ(RawRows(), (std::vector<Row>{{"y", "new", 0, 2, 63532022300LL},
                                          {"z", "zpw", 0, 3, At(2021, 6, 2, 0, 0, 0).Get()}}));
    ASSERT_EQ(mine.accounts.size(), 1u);
    EXPECT_EQ(mine.accounts[0].passwd, "old") << "the list is as this process left it until a reload";

    Account typed = Make("y", "typed", 2, false);
    typed.savepasswd = false;
    mine.accounts[0] = typed;
    mine.Reload();
    ASSERT_EQ(mine.accounts.size(), 2u);
    // z comes first now because Reload orders by login time again, and its 2021 login is later
    // than y's.
    EXPECT_EQ(mine.accounts[0].name, "z");
    EXPECT_EQ(mine.accounts[1].name, "y");
    EXPECT_EQ(mine.accounts[1].passwd, "new") << "the stored password over one only typed";
    mine.Save();
    EXPECT_EQ(RawRows().size(), 2u) << "a reloaded list has nothing to write";
}

// The login window reloads the list as it opens: a first start finds no store and must not make
// one (its creation syncs the disk before the window shows); the first write makes it.
TEST_F(AccountManagerTest, ReloadWithoutAStoreCreatesNone) {
    lobby::AccountManager m;
    m.dbPath = path;
    // This account exists only in memory. With no store to read, Reload empties the list, so it is
    // gone afterwards.
    m.accounts.push_back(Make("typed", "pw", 0, false));
    m.Reload();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(m.accounts.empty());
    m.Update(Make("a", "apw", 1, false));
    ASSERT_TRUE(std::filesystem::exists(path));
    lobby::AccountManager again;
    again.Load(path);
    ASSERT_EQ(again.accounts.size(), 1u);
    EXPECT_EQ(again.accounts[0].name, "a");
}

TEST_F(AccountManagerTest, UpdateMergesKnownNamesAndAppendsNewOnes) {
    InsertRaw({{"a", "stored", 0, 11, 63532022400LL}, {"b", "bpw", 1, 12, 63532022300LL}});
    lobby::AccountManager m;
    m.Load(path);

    // Known name with an empty password and uid 0: both stay.
    Account a = Make("a", "", 0, false, At(2021, 6, 1, 12, 0, 0));
    // Make left the flag false for the empty password. Setting it gives the case that matters: an
    // account to be remembered that brings no password, where the stored one must survive the
    // merge.
    a.savepasswd = true;
    m.Update(a);
    ASSERT_EQ(m.accounts.size(), 2u);
    EXPECT_EQ(m.accounts[0].passwd, "stored");
    EXPECT_EQ(m.accounts[0].uid, 11);
    // The login time is taken from the update although the password and uid are kept, and the
    // account stays at its place in the list.
    EXPECT_EQ(m.accounts[0].logintime, At(2021, 6, 1, 12, 0, 0));
    EXPECT_TRUE(m.accounts[1].autologin) << "a non-automatic update leaves other flags";

    // New name with autologin: appended at the end, the others lose the flag in memory and file.
    m.Update(Make("c", "cpw", 13, true, At(2021, 6, 2, 0, 0, 0)));
    ASSERT_EQ(m.accounts.size(), 3u);
    EXPECT_EQ(m.accounts[2].name, "c");
    EXPECT_FALSE(m.accounts[0].autologin);
    EXPECT_FALSE(m.accounts[1].autologin);
    // Reads the table itself: the flag must be cleared in the rows of a and b too, or both would
    // log in automatically again after the next load.
    for (const Row& row : RawRows()) EXPECT_EQ(row.autologin, row.name == "c" ? 1 : 0) << row;

    // Known name with new password and uid: replaced.
    m.Update(Make("a", "fresh", 21, false));
    EXPECT_EQ(m.Find("a")->passwd, "fresh");
    EXPECT_EQ(m.Find("a")->uid, 21);

    // An empty name is ignored.
    m.Update(Make("", "x", 1, true));
    EXPECT_EQ(m.accounts.size(), 3u);
    // The ignored account asked for automatic login. Had it been merged, c would have lost its
    // flag.
    EXPECT_TRUE(m.Find("c")->autologin);

    lobby::AccountManager again;
    again.Load(path);
    EXPECT_EQ(again.accounts.size(), 3u);
    EXPECT_EQ(again.Find("a")->passwd, "fresh");
    EXPECT_EQ(again.Find("a")->uid, 21);
}

// A full disk (files may not grow): Update and Save answer false and the store keeps its rows;
// with room again the same calls write.
TEST_F(AccountManagerTest, WritesOnAFullDiskAnswerFalseAndKeepTheStore) {
    InsertRaw({{"a", "apw", 0, 11, 63532022400LL}});
    auto size = fs::file_size(path);
    // The size limit is set in the child, so it ends with that process and cannot reach other
    // tests. Each return code names the step that failed, as the message at the end lists them.
    int code = testsupport::RunInChild([&] {
        testsupport::FullDiskAbove disk(size + 512);
        lobby::AccountManager m;
        m.Load(path);
        // 6000 bytes of name and password against 512 bytes of room, so the row cannot be stored
        // without growing the file past the limit.
        Account big = Make(std::string(3000, 'n'), std::string(3000, 'p'), 12, false);
        if (m.Update(big)) return 1;
        for (int i = 0; i < 20; ++i) m.accounts.push_back(Make(std::string(500, char('a' + i)), "pw", 13 + i, false));
        if (m.Save()) return 2;
        if (RawRows().size() != 1) return 3;
        disk.Lift();
        // 22 rows are the seeded one, the big account and the 20 added in the loop. The big one
        // counts because a failed Update leaves it in the list, and Save has to write it later.
        return m.Save() && RawRows().size() == 22 ? 0 : 4;
    });
    ASSERT_TRUE(WIFEXITED(code));
    EXPECT_EQ(WEXITSTATUS(code), 0) << "1, 2: a failed write reported as done; 3: rows lost; 4: no write with room";
}

TEST_F(AccountManagerTest, FindIsExactAndRemoveTakesTheFirstOnly) {
    lobby::AccountManager m;
    // The list is filled by hand, so it can hold one name twice. The uids tell the two apart: 1 is
    // found first, and 3 once the first has been removed.
    m.accounts = {Make("Ab", "1", 1, false), Make("x", "2", 2, false), Make("Ab", "3", 3, false)};
    EXPECT_EQ(m.Find("ab"), nullptr);
    EXPECT_EQ(m.Find("Ab "), nullptr);
    ASSERT_NE(m.Find("Ab"), nullptr);
    EXPECT_EQ(m.Find("Ab")->uid, 1);
    m.Remove("Ab");
    ASSERT_EQ(m.accounts.size(), 2u);
    EXPECT_EQ(m.Find("Ab")->uid, 3);
    m.Remove("nobody");
    EXPECT_EQ(m.accounts.size(), 2u);
}

TEST_F(AccountManagerTest, UnreadableStoreGivesAnEmptyListAndIsLogged) {
    ASSERT_TRUE(sys::OpenLogFile(dir + "/test.log"));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another key", ""},
        {"garbage", std::string(3000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without bytes of its own gets a well-formed store made under another key; the
        // other gets a file that is no database at all.
        if (c.bytes.empty()) {
            sql::sqlite3_connection con(path, "other-key");
            con.executenonquery(tavlin::kCreateAccountTable);
            con.executenonquery("INSERT INTO account VALUES('x','y',1,1,1)");
        } else {
            testsupport::WriteText(path, c.bytes);
        }
        // The bytes are kept to show that Load, which also tries to create the table, leaves a
        // store it cannot open exactly as it was.
        std::string before = testsupport::ReadText(path);
        lobby::AccountManager m;
        m.Load(path);
        EXPECT_TRUE(m.accounts.empty());
        EXPECT_EQ(testsupport::ReadText(path), before) << "Load changed the file";
        std::string log = LogText();
        EXPECT_NE(log.find("accountmng"), std::string::npos);
        EXPECT_NE(log.find("common database read error:"), std::string::npos);
        EXPECT_NE(log.find("common database create error:"), std::string::npos);
        m.Update(Make("n", "p", 1, false));
        EXPECT_EQ(m.accounts.size(), 1u) << "kept in memory although the write failed";
        EXPECT_NE(LogText().find("database delete error:"), std::string::npos);
        fs::remove(path);
    }
}

// Reads a store file kept with the tests, which shows that the default key and the table layout
// still fit files written earlier. Stores made by the tests themselves would not notice a change
// to both sides.
TEST(AccountStoreFixture, ReferenceStoreOpensWithTheDefaultPassword) {
    const std::string fixture = testsupport::FixturePath("aes128/account-store.db");
    ASSERT_FALSE(fixture.empty());
    testsupport::TempDir tmp("login-fixture");
    ASSERT_FALSE(tmp.path.empty());
    std::string copy = tmp.File("accountlobby.db");
    fs::copy_file(fixture, copy);
    // copy_file takes over the permissions as well, so a read-only fixture would give a copy that
    // cannot be opened for writing.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
    lobby::AccountManager m;
    m.Load(copy);
    ASSERT_EQ(m.accounts.size(), 2u);
    EXPECT_EQ(m.accounts[0].name, "player.one@mail.test");
    EXPECT_EQ(m.accounts[0].passwd, "Pa55word!");
    EXPECT_TRUE(m.accounts[0].autologin);
    EXPECT_EQ(m.accounts[0].uid, 10001);
    EXPECT_EQ(m.accounts[0].logintime, At(2013, 5, 20, 21, 30, 15));
    EXPECT_EQ(m.accounts[1].name, "星际玩家");
    EXPECT_FALSE(m.accounts[1].savepasswd);
    EXPECT_EQ(m.accounts[1].logintime, At(2013, 4, 1, 8, 0, 0));
}

}  // namespace
