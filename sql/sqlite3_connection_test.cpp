#include "sql/sqlite3x.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "sql/PageCodec.h"
#include "sql/test/TestFiles.h"

namespace sql {
namespace {

using test::Fixture;
using test::ReadBytes;
using test::TempDir;

// A copy of a fixture in a private folder, so tests may write to it.
std::string CopyFixture(const TempDir& dir, const std::string& name) {
    std::string path = dir.File(name);
    std::filesystem::copy_file(Fixture(name), path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return path;
}

std::string Rows(sqlite3_connection& con, const std::string& sql) {
    sqlite3_command cmd(con, sql);
    sqlite3_reader r = cmd.executereader();
    std::string out;
    while (r.read()) {
        for (int i = 0; i < r.columncount(); ++i)
            out += (i ? "|" : "") + r.getstring(i);
        out += "\n";
    }
    return out;
}

// What stock SQLite reads from a plain file.
std::string PlainRows(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                out += (i ? "|" : "") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)) ?: "");
            out += "\n";
        }
    } else {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

const char kTimers[] = "SELECT * FROM appsettimelist ORDER BY appid";
const char kAccounts[] = "SELECT * FROM account ORDER BY logintime DESC";

TEST(CodecConnection, FixturesOpenWithTheirKeys) {
    struct Case {
        const char* file;
        const char* key;
        const char* query;
        const char* expected;
    } cases[] = {
        {"store-user.db", "12345Kq7w!mP2v", kTimers,
         "101|63900000000|打怪提醒|1|星际农场\n205|63537336000|领取每日礼包|0|三国风云\n"},
        {"store-user-hdr16.db", "12345Kq7w!mP2v", "SELECT * FROM userdata",
         "http://img.site.test/h/1.png|测试用户\n"},
        {"store-rekeyed-4096.db", "12345Kq7w!mP2v", "SELECT * FROM dialogsize", "1025|720|10|20\n"},
        {"store-wrongkey.db", "12345Zz0z?qQ1x", kTimers, "101|63900000000|打怪提醒|1|星际农场\n"},
        {"account-store.db", "Kq7w!mP2v", kAccounts,
         "player.one@mail.test|Pa55word!|1|10001|63536304615\n星际玩家||0|10002|63532022400\n"},
        {"accounts-export.lob", "test1234", kAccounts,
         "exporter@mail.test|ExpPw#1|1|20001|63557006400\n导出用户||0|20002|63555753599\n"},
        {"accounts-plain.lob", "", kAccounts,
         "exporter@mail.test|ExpPw#1|1|20001|63557006400\n导出用户||0|20002|63555753599\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = CopyFixture(dir, c.file);
        sqlite3_connection con(path, c.key);
        EXPECT_EQ(con.executestring("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Rows(con, c.query), c.expected);
        if (*c.key) {  // an encrypted file has its plain image beside it
            EXPECT_EQ(PlainRows(Fixture(std::string(c.file) + ".decrypted"), c.query), c.expected);
        }
    }
}

TEST(CodecConnection, WrongKeyFailsAtTheFirstStatementAndWritesNothing) {
    struct Case {
        const char* file;
        const char* key;
    } cases[] = {
        {"store-wrongkey.db", "12345Kq7w!mP2v"},  // another key
        {"store-user.db", ""},                    // encrypted, opened plain
        {"accounts-plain.lob", "test1234"},       // plain, opened with a key
        {"store-user.db", "12345Kq7w!mP2"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.key);
        std::string path = dir.File("copy.db");
        std::filesystem::remove(path);
        std::filesystem::copy_file(Fixture(c.file), path);
        auto before = ReadBytes(path);
        sqlite3_connection con(path, c.key);  // keying itself never fails
        try {
            con.executenonquery("CREATE TABLE IF NOT EXISTS applist(appid INTEGER PRIMARY KEY)");
            ADD_FAILURE() << "statement ran";
        } catch (const database_error& e) {
            EXPECT_EQ(e.code(), kNotADatabase);
            EXPECT_STREQ(e.what(), "file is not a database");
        }
        EXPECT_THROW(con.executeint("SELECT count(*) FROM sqlite_master"), database_error);
        con.close();
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
}

TEST(CodecConnection, NewFileIsEncryptedWholeAndPrivate) {
    TempDir dir;
    std::string path = dir.File("new.db");
    {
        sqlite3_connection con(path, "12345Kq7w!mP2v");
        con.executenonquery("CREATE TABLE IF NOT EXISTS userdata(userimageurl TEXT PRIMARY KEY, username TEXT)");
        sqlite3_transaction tx(con);
        sqlite3_command ins(con, "INSERT INTO userdata(userimageurl,username) values(?,?)");
        for (int i = 0; i < 200; ++i) {
            ins.bind(1, "http://img.site.test/" + std::to_string(i));
            ins.bind(2, std::string("秘密用户") + std::to_string(i));
            ins.executenonquery();
        }
        tx.commit();
    }
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size() % 1024, 0u);
    ASSERT_GT(bytes.size() / 1024, 3u);
    EXPECT_EQ(test::Hex(bytes.data(), 16), "5793b7943f904e5274c6fd560a9bae3b");  // the key's fingerprint
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), "img.site", "img.site" + 8), bytes.end());
    // Every page decrypts with the independent transform into a database stock SQLite reads.
    FileKey key = DeriveFileKey("12345Kq7w!mP2v");
    for (std::size_t off = 0; off < bytes.size(); off += 1024) {
        auto number = std::uint32_t(off / 1024 + 1);
        if (number == 1) ASSERT_TRUE(DecryptPage1(key, &bytes[off], &bytes[off], 1024));
        else DecryptPage(key, number, &bytes[off], &bytes[off], 1024);
    }
    std::string plain = dir.File("plain.db");
    test::WriteBytes(plain, bytes);
    EXPECT_EQ(PlainRows(plain, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(PlainRows(plain, "SELECT count(*) FROM userdata"), "200\n");

    sqlite3_connection again(path, "12345Kq7w!mP2v");
    EXPECT_EQ(again.executestring("SELECT username FROM userdata WHERE userimageurl='http://img.site.test/7'"),
              "秘密用户7");
}

TEST(CodecConnection, JournalHoldsNoPlaintextAndRollsBack) {
    TempDir dir;
    std::string path = dir.File("j.db");
    sqlite3_connection con(path, "k");
    con.executenonquery("CREATE TABLE t(v TEXT)");
    {
        sqlite3_transaction tx(con);
        sqlite3_command ins(con, "INSERT INTO t(v) values(?)");
        for (int i = 0; i < 300; ++i) {
            ins.bind(1, "original-secret-" + std::to_string(i));
            ins.executenonquery();
        }
        tx.commit();
    }
    sqlite3_transaction tx(con);
    con.executenonquery("UPDATE t SET v='changed'");
    auto journal = ReadBytes(path + "-journal");
    ASSERT_GT(journal.size(), 2048u);
    const char needle[] = "original-secret";
    EXPECT_EQ(std::search(journal.begin(), journal.end(), needle, needle + 15), journal.end());
    tx.rollback();
    EXPECT_EQ(con.executeint("SELECT count(*) FROM t WHERE v LIKE 'original-secret-%'"), 300);
}

// A writer killed in the middle of a transaction leaves a hot journal; the next open rolls it
// back and every committed row is there.
TEST(CodecConnection, KilledWriterLeavesCommittedRows) {
    TempDir dir;
    std::string path = dir.File("crash.db");
    {
        sqlite3_connection con(path, "12345Kq7w!mP2v");
        con.executenonquery("CREATE TABLE t(n INTEGER, v TEXT)");
        sqlite3_transaction tx(con);
        sqlite3_command ins(con, "INSERT INTO t values(?,?)");
        for (int i = 0; i < 500; ++i) {
            ins.bind(1, i);
            ins.bind(2, std::string(100, 'a' + i % 26));
            ins.executenonquery();
        }
        tx.commit();
    }
    auto committed = ReadBytes(path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            sqlite3_connection con(path, "12345Kq7w!mP2v");
            con.executenonquery("PRAGMA cache_size=2");  // spill dirty pages into the file before commit
            con.executenonquery("begin immediate;");
            con.executenonquery("DELETE FROM t");
            con.executenonquery("INSERT INTO t values(-1, 'torn')");
            char c = 1;
            if (write(ready[1], &c, 1) != 1) _exit(3);
            pause();  // killed here, inside the transaction
        } catch (const database_error&) {
            _exit(2);
        }
        _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
    ASSERT_NE(ReadBytes(path), committed);  // the torn state reached the file

    // Connections the key does not fit leave the journal for one it fits.
    for (const char* wrong : {"another key", ""}) {
        sqlite3_connection other(path, wrong);
        EXPECT_THROW(other.executeint("SELECT count(*) FROM t"), database_error) << wrong;
        EXPECT_TRUE(std::filesystem::exists(path + "-journal")) << wrong;
    }

    sqlite3_connection con(path, "12345Kq7w!mP2v");
    EXPECT_EQ(con.executestring("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(con.executeint("SELECT count(*) FROM t"), 500);
    EXPECT_EQ(con.executeint("SELECT count(*) FROM t WHERE n < 0"), 0);
}

TEST(CodecConnection, RekeyBetweenPlainAndKeys) {
    TempDir dir;
    std::string path = CopyFixture(dir, "accounts-plain.lob");
    std::string expected = PlainRows(path, kAccounts);
    {
        sqlite3_connection con(path);
        con.rekey("test1234");
        EXPECT_EQ(Rows(con, kAccounts), expected);  // the connection goes on with the new key
    }
    auto bytes = ReadBytes(path);
    EXPECT_EQ(test::Hex(bytes.data(), 16), "7b05a6165768bdfac506e401dbd9fbad");
    EXPECT_EQ(bytes, ReadBytes(Fixture("accounts-export.lob")));  // the page transform alone: nothing else moves
    EXPECT_EQ(PlainRows(path, kAccounts), "error: file is not a database");
    {
        sqlite3_connection con(path, "test1234");
        EXPECT_EQ(Rows(con, kAccounts), expected);
        con.rekey("other key");
        con.close();
        con.open(path, "other key");
        EXPECT_EQ(Rows(con, kAccounts), expected);
        con.rekey("");
    }
    EXPECT_EQ(PlainRows(path, kAccounts), expected);
    EXPECT_EQ(ReadBytes(path), ReadBytes(Fixture("accounts-plain.lob")));

    // Page size 4096 survives a round trip, and a wrong current key leaves the file untouched.
    std::string big = CopyFixture(dir, "store-rekeyed-4096.db");
    {
        sqlite3_connection con(big, "12345Kq7w!mP2v");
        con.rekey("");
    }
    EXPECT_EQ(ReadBytes(big), ReadBytes(Fixture("store-rekeyed-4096.db.decrypted")));
    {
        sqlite3_connection con(big);
        con.rekey("12345Kq7w!mP2v");
    }
    EXPECT_EQ(ReadBytes(big), ReadBytes(Fixture("store-rekeyed-4096.db")));
    {
        sqlite3_connection con(big);
        con.rekey("");  // no key to no key: nothing to do
    }
    EXPECT_EQ(ReadBytes(big), ReadBytes(Fixture("store-rekeyed-4096.db")));
    auto before = ReadBytes(big);
    sqlite3_connection wrong(big, "not the key");
    EXPECT_THROW(wrong.rekey("x"), database_error);
    EXPECT_EQ(ReadBytes(big), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);  // no temporary left
}

TEST(CodecConnection, OpenFailureAndReaderMisuse) {
    sqlite3_connection con;
    try {
        con.open("/nonexistent-folder/x/store.db", "k");
        ADD_FAILURE();
    } catch (const database_error& e) {
        EXPECT_EQ(std::string(e.what()), "unable to open database code:14");
    }
    EXPECT_THROW(con.executenonquery("SELECT 1"), database_error);
    EXPECT_THROW(con.open("", "k"), database_error);
    TempDir dir;
    con.open(dir.File("m.db"), "k");
    sqlite3_command cmd(con, "SELECT ?");
    cmd.bind(1, std::int64_t(63900000000));
    sqlite3_reader r = cmd.executereader();
    EXPECT_THROW(r.getint64(0), database_error);  // no row yet
    ASSERT_TRUE(r.read());
    EXPECT_EQ(r.getint64(0), 63900000000);
    EXPECT_THROW(r.getint(1), database_error);
    EXPECT_FALSE(r.read());
    r.close();
    EXPECT_THROW(r.read(), database_error);
}

}  // namespace
}  // namespace sql
