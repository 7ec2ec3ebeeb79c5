#include "lobby/store/LegacyDb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "lobby/store/test/StoreFixture.h"
#include "sql/sqlite3x.h"

namespace lobby {
namespace {

using sql::test::ReadBytes;
using sql::test::WriteBytes;

std::string TestScrambleKey() {
    std::string key;
    for (int i = 0; i < 515; ++i) key += char(33 + (i * 37 + 11) % 94);
    return key;
}

// A plain database of `tables` reminder tables (one page each after page 1), scrambled with key.
void MakeLegacyFile(const std::string& path, int tables, std::string_view key) {
    {
        sql::sqlite3_connection con(path);
        for (int t = 0; t < tables; ++t)
            con.executenonquery("CREATE TABLE t" + std::to_string(t) + "(appid INTEGER, tip TEXT)");
        con.executenonquery("INSERT INTO t0 values(101, '旧的提醒')");
    }
    auto bytes = ReadBytes(path);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= std::uint8_t(key[i % 255]);
    WriteBytes(path, bytes);
}

std::size_t FilesIn(const std::string& folder) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class LegacyDb : public test::StoreTest {};

TEST_F(LegacyDb, Detection) {
    std::string key = TestScrambleKey();
    std::string path = dir.File("probe.db");
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool legacy;
    } cases[] = {
        {"empty", {}, false},
        {"short", std::vector<std::uint8_t>(10, 'S'), false},
        {"plain", ReadBytes(sql::test::Fixture("accounts-plain.lob")), false},
        {"encrypted", ReadBytes(sql::test::Fixture("store-user.db")), false},
    };
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        EXPECT_EQ(IsLegacyScrambledDb(path, key), c.legacy) << c.what;
    }
    std::vector<std::uint8_t> head(16);
    std::memcpy(head.data(), "SQLite format 3", 15);
    head[15] = 0x5a;  // the 16th byte is not looked at
    for (int i = 0; i < 16; ++i) head[i] ^= std::uint8_t(key[i]);
    WriteBytes(path, head);
    EXPECT_TRUE(IsLegacyScrambledDb(path, key));
    EXPECT_FALSE(IsLegacyScrambledDb(dir.File("missing.db"), key));
}

TEST_F(LegacyDb, ConvertsInOnePassWithoutPlainCopy) {
    std::string key = TestScrambleKey();
    for (int tables : {2, 3}) {  // 3 pages: a short last 2048-byte block; 4 pages: whole blocks
        SCOPED_TRACE(tables);
        std::string path = StorePath();
        std::filesystem::remove(path);
        MakeLegacyFile(path, tables, key);
        ASSERT_EQ(std::filesystem::file_size(path), std::size_t(1024 * (tables + 1)));
        ASSERT_TRUE(IsLegacyScrambledDb(path, key));

        EXPECT_EQ(ConvertLegacyDb("12345Kq7w!mP2v", path, key), 0);
        EXPECT_FALSE(IsLegacyScrambledDb(path, key));
        EXPECT_EQ(FilesIn(configDir), 1u);
        EXPECT_EQ(sql::test::Hex(ReadBytes(path).data(), 16), "5793b7943f904e5274c6fd560a9bae3b");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        sql::sqlite3_connection con(path, "12345Kq7w!mP2v");
        EXPECT_EQ(con.executestring("SELECT tip FROM t0 WHERE appid=101"), "旧的提醒");
    }
}

TEST_F(LegacyDb, FailuresLeaveTheFileAsItWas) {
    std::string key = TestScrambleKey();
    std::string path = StorePath();
    MakeLegacyFile(path, 2, key);
    auto before = ReadBytes(path);

    EXPECT_EQ(ConvertLegacyDb("12345Kq7w!mP2v", path, "too short a key"), -1);
    EXPECT_EQ(ConvertLegacyDb("", path, key), -1);
    EXPECT_EQ(ConvertLegacyDb("12345Kq7w!mP2v", dir.File("missing.db"), key), -1);
    EXPECT_EQ(test::InChild([&] {  // the disk fills up while the copy is written
        test::LimitFileSize(1500);
        return ConvertLegacyDb("12345Kq7w!mP2v", path, key) == -1 ? 0 : 1;
    }), 0);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FilesIn(configDir), 1u);

    // A damaged legacy file (truncated mid-page) is not replaced either.
    auto torn = before;
    torn.resize(1500);
    WriteBytes(path, torn);
    EXPECT_EQ(ConvertLegacyDb("12345Kq7w!mP2v", path, key), -1);
    EXPECT_EQ(ReadBytes(path), torn);
    EXPECT_EQ(FilesIn(configDir), 1u);

    // Unscrambling alone gives the plain database under the same name.
    WriteBytes(path, before);
    EXPECT_EQ(UnscrambleLegacyDbFile(path, key), 0);
    sql::sqlite3_connection plain(path);
    EXPECT_EQ(plain.executeint("SELECT appid FROM t0"), 101);
}

TEST_F(LegacyDb, LoadConvertsTheStoreFirst) {
    std::string path = StorePath();
    {
        sql::sqlite3_connection con(path);
        con.executenonquery("CREATE TABLE IF NOT EXISTS appsettimelist(appid INTEGER, apptimer INTEGER, tip TEXT, "
                            "type INTEGER, appname TEXT, PRIMARY KEY(appid, apptimer, tip, type, appname))");
        sql::sqlite3_command ins(con, "INSERT INTO appsettimelist values(?,?,?,?,?)");
        ins.bind(1, 101);
        ins.bind(2, std::int64_t(kit::Time(2030, 1, 2, 3, 4, 5).Get()));
        ins.bind(3, "旧提醒");
        ins.bind(4, 0);
        ins.bind(5, "星海传说");
        ins.executenonquery();
    }
    auto bytes = ReadBytes(path);
    std::string_view key = LegacyScrambleKey();
    ASSERT_GE(key.size(), 255u);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= std::uint8_t(key[i % 255]);
    WriteBytes(path, bytes);

    auto store = Store();
    store->Load();
    ASSERT_NE(store->FindAppTimers(101), nullptr);
    EXPECT_EQ(store->FindAppTimers(101)->at(0).tip, "旧提醒");
    EXPECT_FALSE(IsLegacyScrambledDb(path));
}

}  // namespace
}  // namespace lobby
