#include "sys/zip/Unzip.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZipFile.h"

namespace fs = std::filesystem;

namespace {

using Entries = testsupport::ZipEntries;
using testsupport::WriteZip;

using testsupport::ReadText;

class UnzipTest : public ::testing::Test {
protected:
    void SetUp() override {
        dest = base / "dest";
        outside = base / "outside";
        fs::create_directories(dest);
        fs::create_directories(outside);
        zip = (base / "a.zip").string();
    }
    bool Extract(const Entries& entries, const sys::UnzipLimits& limits = {}) {
        EXPECT_TRUE(WriteZip(zip, entries));
        return sys::UnzipToFolder(zip, dest.string(), limits);
    }
    testsupport::TempDir tmp{"unzip-test"};
    fs::path base = tmp.path, dest, outside;
    std::string zip;
};

TEST_F(UnzipTest, ExtractsEntriesInOrder) {
    std::string big(5000, 'x');
    EXPECT_TRUE(Extract({{"TavLinService.exe", big}, {"readme.txt", "hello"}}));
    EXPECT_EQ(ReadText(dest / "TavLinService.exe"), big);
    EXPECT_EQ(ReadText(dest / "readme.txt"), "hello");
    EXPECT_EQ(fs::status(dest / "readme.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(dest), {}), 2) << "no temporary file left";
}

TEST_F(UnzipTest, EntriesWithTheLongestFileNamesAreExtracted) {
    Entries entries;
    for (size_t length : {250, 253, 255}) entries.push_back({std::string(length, char('a' + length % 26)), "long"});
    EXPECT_TRUE(Extract(entries));
    for (const auto& entry : entries) EXPECT_EQ(ReadText(dest / entry.first), "long") << entry.first.size();
    EXPECT_EQ(std::distance(fs::directory_iterator(dest), {}), 3) << "no temporary file left";
}

TEST_F(UnzipTest, HostileNamesAreRefused) {
    const char* names[] = {"../escape", "a/../../escape", "..\\escape", "/tmp/escape", "\\escape",
                           "C:escape", "c:\\escape", "folder/"};
    for (const char* name : names) {
        fs::remove(zip);
        EXPECT_FALSE(Extract({{"first.txt", "1"}, {name, "bad"}})) << name;
        EXPECT_TRUE(fs::is_empty(outside)) << name;
        EXPECT_FALSE(fs::exists(base / "escape")) << name;
    }
    EXPECT_EQ(ReadText(dest / "first.txt"), "1") << "entries before the refused one stay";
}

TEST_F(UnzipTest, SubFoldersAreNotCreated) {
    EXPECT_FALSE(Extract({{"sub/file", "x"}}));
    EXPECT_FALSE(fs::exists(dest / "sub"));
    fs::create_directory(dest / "sub");
    fs::remove(zip);
    EXPECT_TRUE(Extract({{"sub/file", "x"}}));
    EXPECT_EQ(ReadText(dest / "sub/file"), "x");
}

TEST_F(UnzipTest, LinksInTheFolderAreNeverFollowed) {
    std::ofstream(outside / "victim") << "keep";
    fs::create_symlink(outside / "victim", dest / "TavLinService.exe");
    fs::create_directory_symlink(outside, dest / "linked");
    EXPECT_TRUE(Extract({{"TavLinService.exe", "new"}}));
    EXPECT_FALSE(fs::is_symlink(dest / "TavLinService.exe"));
    EXPECT_EQ(ReadText(dest / "TavLinService.exe"), "new");
    EXPECT_EQ(ReadText(outside / "victim"), "keep");
    fs::remove(zip);
    EXPECT_FALSE(Extract({{"linked/victim", "evil"}}));
    EXPECT_EQ(ReadText(outside / "victim"), "keep");
}

TEST_F(UnzipTest, LimitsAndBrokenArchives) {
    sys::UnzipLimits small;
    small.maxEntryBytes = 100;
    EXPECT_FALSE(Extract({{"big", std::string(101, 'x')}}, small));
    EXPECT_FALSE(fs::exists(dest / "big"));

    fs::remove(zip);
    ASSERT_TRUE(WriteZip(zip, {{"data", std::string(20000, 'y')}}));
    std::string bytes = ReadText(zip);
    // Damage the compressed data: the entry fails its check and leaves nothing behind.
    for (size_t i = 60; i < 80; ++i) bytes[i] = char(bytes[i] ^ 0x5a);
    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(sys::UnzipToFolder(zip, dest.string()));
    EXPECT_FALSE(fs::exists(dest / "data"));

    std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(sys::UnzipToFolder(zip, dest.string())) << "truncated archive";
    EXPECT_FALSE(sys::UnzipToFolder((base / "none.zip").string(), dest.string()));
    EXPECT_FALSE(sys::UnzipToFolder(zip, (base / "nofolder").string()));
}

}  // namespace
