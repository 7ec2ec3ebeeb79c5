#include "sitesim/server/ZipOfZeros.h"

#include <minizip/unzip.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace sitesim {
namespace {

// The archive reads back through minizip: names, sizes, and every entry's zeros pass its CRC.
TEST(ZipOfZeros, ReadsBackAsDeclaredAndStaysSmall) {
    constexpr size_t kBytes = 3u << 20;
    const std::string zip = ZipOfZeros(3, kBytes, "prog.exe");
    EXPECT_LT(zip.size(), 20u * 1024) << "a few kB that unfold to 9 MiB";
    testsupport::TempDir tmp("zipzeros");
    const std::string path = tmp.File("z.zip");
    std::ofstream(path, std::ios::binary) << zip;

    unzFile f = unzOpen64(path.c_str());
    ASSERT_TRUE(f);
    std::vector<std::string> names;
    for (int rc = unzGoToFirstFile(f); rc == UNZ_OK; rc = unzGoToNextFile(f)) {
        unz_file_info64 info;
        char name[64] = {};
        ASSERT_EQ(unzGetCurrentFileInfo64(f, &info, name, sizeof name, nullptr, 0, nullptr, 0), UNZ_OK);
        names.push_back(name);
        EXPECT_EQ(info.uncompressed_size, kBytes);
        ASSERT_EQ(unzOpenCurrentFile(f), UNZ_OK);
        std::vector<char> block(1 << 16);
        size_t total = 0;
        bool zeros = true;
        for (int n; (n = unzReadCurrentFile(f, block.data(), unsigned(block.size()))) > 0;) {
            total += size_t(n);
            for (int i = 0; i < n; ++i) zeros = zeros && block[size_t(i)] == 0;
        }
        EXPECT_EQ(total, kBytes);
        EXPECT_TRUE(zeros);
        EXPECT_EQ(unzCloseCurrentFile(f), UNZ_OK) << "CRC of " << name;
    }
    unzClose(f);
    EXPECT_EQ(names, (std::vector<std::string>{"prog.exe", "prog.exe.1", "prog.exe.2"}));

    EXPECT_EQ(ZipOfZeros(0, 1, "a"), "");
    EXPECT_EQ(ZipOfZeros(1, 1, ""), "");
}

}  // namespace
}  // namespace sitesim
