#include "lobby/accounttodb/AccountToDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "sys/log/Logging.h"
#include "login/accounts/AccountManager.h"
#include "login/accounts/AccountTable.h"
#include "sql/sqlite3x.h"
#include "tests/support/FileText.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lobby::AccountToDb;
using tavlin::Account;

Account Make(std::string name, std::string passwd, int uid, bool autologin, kit::Time when) {
    Account a;
    a.name = std::move(name);
    a.passwd = std::move(passwd);
    a.savepasswd = !a.passwd.empty();
    a.uid = uid;
    a.autologin = autologin;
    a.logintime = when;
    return a;
}

// Rows as the stock SQLite library reads them, or the error text.
std::string StockRead(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name,passwd,autologin,uid FROM account ORDER BY name", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int i = 0; i < 4; ++i)
                    out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + (i == 3 ? ";" : ",");
        } else {
            out = std::string("error: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Counts the rollback journals made in a folder, one per write transaction. Deletes are
// watched too: the kernel merges a create event into an identical one still unread.
class JournalsMade {
public:
    explicit JournalsMade(const std::string& folder) : fd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd >= 0 && inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_DELETE) < 0) {
            close(fd);
            fd = -1;
        }
    }
    ~JournalsMade() {
        if (fd >= 0) close(fd);
    }
    bool Watching() const { return fd >= 0; }
    int Count() {
        alignas(inotify_event) char buf[64 * 1024];
        ssize_t n;
        while (fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0)
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                if ((e->mask & IN_CREATE) && e->len && std::string(e->name).ends_with("-journal")) ++count;
                p += sizeof(inotify_event) + e->len;
            }
        return count;
    }

private:
    int fd;
    int count = 0;
};

class AccountToDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path.empty());
        dir = tmp.path.string();
        store.Load(dir + "/accountlobby.db");
        store.Update(Make("one", "pw1", 1, false, kit::Time(2020, 1, 1, 10, 0, 0)));
        store.Update(Make("two", "", 2, false, kit::Time(2021, 1, 1, 10, 0, 0)));
        ASSERT_TRUE(sys::OpenLogFile(dir + "/test.log"));
    }
    void TearDown() override { sys::CloseLogFile(); }
    std::string LogText() {
        sys::FlushLogFile();
        return testsupport::ReadText(dir + "/test.log");
    }
    std::string Fixture(const char* name) {
        std::string copy = dir + "/" + name;
        fs::copy_file(testsupport::FixturePath(std::string("aes128/") + name), copy);
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
        return copy;
    }

    testsupport::TempDir tmp{"accounttodb"};
    std::string dir;
    lobby::AccountManager store;
};

TEST_F(AccountToDbTest, ExportPlainOrEncryptedAndImportBack) {
    struct Case {
        const char* password;
        bool stockReadable;
    } cases[] = {{"", true}, {"secret", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        std::string file = dir + "/out-" + c.password + ".lob";
        AccountToDb transfer(&store);
        ASSERT_TRUE(transfer.Export(file, c.password));
        EXPECT_EQ(transfer.path, file);
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        if (c.stockReadable)
            EXPECT_EQ(StockRead(file), "one,pw1,0,1;two,,0,2;");
        else
            EXPECT_EQ(StockRead(file).rfind("error:", 0), 0u) << StockRead(file);

        EXPECT_EQ(transfer.Import(file, c.password, false), AccountToDb::kNameExists);
        lobby::AccountManager other;
        other.Load(dir + "/other-" + c.password + ".db");
        AccountToDb into(&other);
        EXPECT_EQ(into.Import(file, c.password, false), AccountToDb::kNoNameExists);
        EXPECT_EQ(into.Import(file, c.password, true), AccountToDb::kImported);
        ASSERT_EQ(other.accounts.size(), 2u);
        EXPECT_EQ(other.accounts[0].name, "two") << "newest first";
        EXPECT_FALSE(other.accounts[0].savepasswd) << "no password kept, none imported";
        EXPECT_EQ(other.accounts[1].passwd, "pw1");
        EXPECT_EQ(other.accounts[1].logintime, kit::Time(2020, 1, 1, 10, 0, 0));
        EXPECT_EQ(into.Import(file, "wrong", false), AccountToDb::kReadFailed);
        EXPECT_EQ(into.Import(file, c.password[0] ? "" : "wrong", true), AccountToDb::kReadFailed);
    }
    EXPECT_NE(LogText().find("accounttodb"), std::string::npos);
}

TEST_F(AccountToDbTest, ExportMergesWithTheSamePasswordAndFailsWithAnother) {
    std::string file = dir + "/merge.lob";
    {
        lobby::AccountManager foreign;
        foreign.Load(dir + "/foreign.db");
        foreign.Update(Make("stranger", "s", 9, false, kit::Null));
        foreign.Update(Make("one", "old", 1, false, kit::Null));
        ASSERT_TRUE(AccountToDb(&foreign).Export(file, "pass01"));
    }
    AccountToDb transfer(&store);
    ASSERT_TRUE(transfer.Export(file, "pass01"));
    lobby::AccountManager check;
    check.Load(dir + "/check.db");
    ASSERT_EQ(AccountToDb(&check).Import(file, "pass01", true), AccountToDb::kImported);
    ASSERT_NE(check.Find("stranger"), nullptr) << "rows of other names stay";
    EXPECT_EQ(check.Find("one")->passwd, "pw1") << "rows of saved names are replaced";

    EXPECT_FALSE(transfer.Export(file, "other1"));
    std::string log = LogText();
    EXPECT_NE(log.find("common database create error:"), std::string::npos);
    EXPECT_NE(log.find("database delete error:"), std::string::npos);
}

TEST_F(AccountToDbTest, ImportRefusesMissingFilesViewsAndForeignDatabases) {
    AccountToDb transfer(&store);
    std::string missing = dir + "/missing.lob";
    EXPECT_EQ(transfer.Import(missing, "", false), AccountToDb::kCannotOpen);
    EXPECT_EQ(transfer.Import(missing, "pw", true), AccountToDb::kCannotOpen);
    EXPECT_FALSE(fs::exists(missing)) << "the import created the file";
    EXPECT_NE(LogText().find("common database read error:"), std::string::npos);

    std::string garbage = dir + "/garbage.lob";
    std::ofstream(garbage) << std::string(2048, 'g');
    EXPECT_EQ(transfer.Import(garbage, "", false), AccountToDb::kReadFailed);

    std::string noTable = dir + "/notable.lob";
    {
        sql::sqlite3_connection con(noTable);
        con.executenonquery("CREATE TABLE other(x)");
    }
    EXPECT_EQ(transfer.Import(noTable, "", false), AccountToDb::kReadFailed);

    // A view that poses as the account table would run any query the file's maker chose.
    std::string view = dir + "/view.lob";
    {
        sql::sqlite3_connection con(view);
        con.executenonquery("CREATE TABLE t(a,b,c,d,e)");
        con.executenonquery("INSERT INTO t VALUES('evil','x',1,1,1)");
        con.executenonquery("CREATE VIEW account(name,passwd,autologin,uid,logintime) AS SELECT * FROM t");
    }
    auto bytes = [](const std::string& p) { return testsupport::ReadText(p); };
    std::string before = bytes(view);
    lobby::AccountManager empty;
    empty.Load(dir + "/empty.db");
    EXPECT_EQ(AccountToDb(&empty).Import(view, "", true), AccountToDb::kReadFailed);
    EXPECT_TRUE(empty.accounts.empty());
    EXPECT_EQ(bytes(view), before) << "the import changed the file";
}

TEST_F(AccountToDbTest, ImportKeepsOnlyTheLastAutologinInMemoryAndInTheStore) {
    std::string file = dir + "/auto.lob";
    {
        lobby::AccountManager source;
        source.Load(dir + "/source.db");
        source.accounts = {Make("newer", "a", 1, true, kit::Time(2022, 1, 1, 0, 0, 0)),
                           Make("older", "b", 2, true, kit::Time(2021, 1, 1, 0, 0, 0))};
        ASSERT_TRUE(AccountToDb(&source).Export(file, ""));
    }
    ASSERT_EQ(AccountToDb(&store).Import(file, "", true), AccountToDb::kImported);
    for (const Account& a : store.accounts) EXPECT_EQ(a.autologin, a.name == "older") << a.name;
    lobby::AccountManager reread;
    reread.Load(store.dbPath);
    for (const Account& a : reread.accounts) EXPECT_EQ(a.autologin, a.name == "older") << a.name;
}

TEST_F(AccountToDbTest, ImportReadsCountsOutsideTheCalendarAsNull) {
    std::string file = dir + "/far.lob";
    {
        sql::sqlite3_connection con(file);
        con.executenonquery(tavlin::kCreateAccountTable);
        con.executenonquery("INSERT INTO account VALUES('far','',0,3,9223372036854775807)");
        con.executenonquery("INSERT INTO account VALUES('early','',0,4,-9223372036854775808)");
    }
    lobby::AccountManager target;
    target.Load(dir + "/far.db");
    ASSERT_EQ(AccountToDb(&target).Import(file, "", true), AccountToDb::kImported);
    ASSERT_EQ(target.accounts.size(), 2u);
    for (const Account& a : target.accounts) EXPECT_TRUE(kit::IsNull(a.logintime)) << a.name;
}

TEST_F(AccountToDbTest, ReferenceExportFilesImport) {
    struct Case {
        const char* file;
        const char* password;
    } cases[] = {{"accounts-export.lob", "test1234"}, {"accounts-plain.lob", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string file = Fixture(c.file);
        lobby::AccountManager target;
        target.Load(dir + "/target-" + c.file + ".db");
        AccountToDb transfer(&target);
        EXPECT_EQ(transfer.Import(file, c.password[0] ? "wrong" : "test1234", false), AccountToDb::kReadFailed);
        ASSERT_EQ(transfer.Import(file, c.password, true), AccountToDb::kImported);
        ASSERT_EQ(target.accounts.size(), 2u);
        EXPECT_EQ(target.accounts[0].name, "exporter@mail.test");
        EXPECT_EQ(target.accounts[0].passwd, "ExpPw#1");
        EXPECT_EQ(target.accounts[0].uid, 20001);
        EXPECT_TRUE(target.accounts[0].autologin);
        EXPECT_EQ(target.accounts[0].logintime, kit::Time(2014, 1, 15, 12, 0, 0));
        EXPECT_EQ(target.accounts[1].name, "导出用户");
        EXPECT_FALSE(target.accounts[1].savepasswd);
        EXPECT_EQ(target.accounts[1].logintime, kit::Time(2013, 12, 31, 23, 59, 59));
    }
}

// A file of many rows is imported in one transaction: the store's folder sees one journal, not
// one per row, and a second import of the same file finds every name at once.
TEST_F(AccountToDbTest, ManyRowsImportInOneTransaction) {
    constexpr int kRows = 300;
    const std::string file = dir + "/many.lob";
    {
        lobby::AccountManager source;
        source.Load(dir + "/many-source.db");
        for (int i = 0; i < kRows; ++i)
            source.accounts.push_back(Make("user" + std::to_string(i), i % 2 ? "pw" : "", 100 + i, i == 7,
                                           kit::Time(2020, 1, 1, 0, 0, 0)));
        source.accounts.push_back(Make("two", "new", 0, false, kit::Time(2022, 1, 1, 0, 0, 0)));
        ASSERT_TRUE(AccountToDb(&source).Export(file, "many01"));
    }
    const fs::path storeDir = tmp.path / "store";
    fs::create_directories(storeDir);
    lobby::AccountManager target;
    target.Load((storeDir / "accountlobby.db").string());
    target.Update(Make("two", "", 2, true, kit::Time(2021, 1, 1, 10, 0, 0)));
    JournalsMade journals(storeDir.string());
    ASSERT_TRUE(journals.Watching());
    ASSERT_EQ(AccountToDb(&target).Import(file, "many01", true), AccountToDb::kImported);
    EXPECT_EQ(journals.Count(), 1) << "transactions on the store";

    ASSERT_EQ(target.accounts.size(), size_t(kRows) + 1);
    lobby::AccountManager reread;
    reread.Load(target.dbPath);
    ASSERT_EQ(reread.accounts.size(), size_t(kRows) + 1);
    for (const lobby::AccountManager* m : {&target, &reread}) {
        for (const Account& a : m->accounts) EXPECT_EQ(a.autologin, a.name == "user7") << a.name;
        const Account* two = const_cast<lobby::AccountManager*>(m)->Find("two");
        ASSERT_TRUE(two);
        EXPECT_EQ(two->passwd, "new");
        EXPECT_EQ(two->uid, 2) << "a uid of 0 keeps the saved one";
        const Account* last = const_cast<lobby::AccountManager*>(m)->Find("user299");
        ASSERT_TRUE(last);
        EXPECT_EQ(last->uid, 399);
    }
    EXPECT_EQ(AccountToDb(&target).Import(file, "many01", false), AccountToDb::kNameExists);
}

}  // namespace
