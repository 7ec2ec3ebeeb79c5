#include "kit/core/Path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "kit/core/App.h"
#include "tests/support/TempDir.h"

using namespace kit;

namespace {
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(tmp.path, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    String In(const char* name) const { return AppendFileName(dir, name); }
    testsupport::TempDir tmp{"kitcore-path"};
    std::string dir = tmp.path;
};
}  // namespace

TEST(Path, NameParts) {
    struct Case { const char* path; const char* folder; const char* name; const char* title; const char* ext; };
    const Case cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "c", ".txt"},
        {"/c.tar.gz", "/", "c.tar.gz", "c.tar", ".gz"},
        {"plain", "", "plain", "plain", ""},
        {"dir/.hidden", "dir", ".hidden", ".hidden", ""},
        {"dir/", "dir", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
        EXPECT_EQ(GetFileExt(c.path), c.ext) << c.path;
    }
    EXPECT_EQ(AppendFileName("a", "b"), "a/b");
    EXPECT_EQ(AppendFileName("a/", "/b"), "a/b");
    EXPECT_EQ(AppendFileName("", "b"), "b");
    EXPECT_EQ(AppendFileName("a", ""), "a");
    EXPECT_TRUE(IsFullPath("/x"));
    EXPECT_FALSE(IsFullPath("x"));
}

TEST_F(TempFolder, SaveLoadAndFolders) {
    String nested = In("one/two/three");
    EXPECT_TRUE(RealizeDirectory(nested));
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_FALSE(FileExists(nested));

    String file = AppendFileName(nested, "data.bin");
    std::string bytes("a\0b\xFF", 4);
    EXPECT_TRUE(SaveFile(file, bytes));
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(GetFileLength(file), 4);
    bool ok = false;
    EXPECT_EQ(LoadFile(file, &ok), bytes);
    EXPECT_TRUE(ok);

    String empty = In("empty");
    EXPECT_TRUE(SaveFile(empty, ""));
    EXPECT_EQ(LoadFile(empty, &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(LoadFile(In("missing"), &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetFileLength(In("missing")), -1);

    // Replacing keeps the file's permissions and leaves no temporary behind.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    EXPECT_TRUE(SaveFile(file, "new"));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(LoadFile(file), "new");
    EXPECT_EQ(std::system(("test $(ls '" + std::string(nested) + "' | wc -l) -eq 1").c_str()), 0);

    // A folder that cannot take the file: failure, nothing created.
    EXPECT_FALSE(SaveFile(In("nope/x"), "data"));
    EXPECT_TRUE(FileMove(file, In("moved")));
    EXPECT_TRUE(FileExists(In("moved")));
    EXPECT_TRUE(FileDelete(In("moved")));
    EXPECT_FALSE(FileDelete(In("moved")));
}

TEST(App, CommandLineAndProgramFolder) {
    const char* argv[] = {"prog", "/hwnd=5", "two words"};
    SetCommandLine(3, argv);
    ASSERT_EQ(CommandLine().GetCount(), 2);
    EXPECT_EQ(CommandLine()[0], "/hwnd=5");
    EXPECT_EQ(CommandLine()[1], "two words");

    EXPECT_EQ(GetFileName(GetExeFilePath()), "kit_core_tests");
    EXPECT_EQ(GetExeDirFile("x.ini"), AppendFileName(GetExeFolder(), "x.ini"));
    EXPECT_TRUE(DirectoryExists(GetExeFolder()));
    EXPECT_FALSE(GetHomeDirectory().IsEmpty());
    EXPECT_EQ(Environment().Get("PATH", String()), GetEnv("PATH"));
}
