#include "sys/file/FileReplacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "sys/file/WholeFile.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

int ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

size_t EntriesIn(const fs::path& dir) { return size_t(std::distance(fs::directory_iterator(dir), {})); }

class ReplaceFileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir{"sysfile"};
};

TEST_F(ReplaceFileTest, ChoosesThePermissionBitsAsAsked) {
    mode_t mask = ::umask(022);
    struct Case {
        const char* name;
        int oldMode;  // -1: no file before
        int mode;
        sys::FilePermissions permissions;
        int expected;
    } cases[] = {
        {"new file, mode less the umask", -1, 0666, sys::FilePermissions::KeepExisting, 0644},
        {"replaced file keeps its bits", 0640, 0666, sys::FilePermissions::KeepExisting, 0640},
        {"executable kept", 0750, 0600, sys::FilePermissions::KeepExisting, 0750},
        {"private whatever was there", 0644, 0600, sys::FilePermissions::Exactly, 0600},
        {"exact mode ignores the umask", -1, 0666, sys::FilePermissions::Exactly, 0666},
    };
    for (const Case& c : cases) {
        std::string path = dir.File(c.name);
        if (c.oldMode >= 0) {
            testsupport::WriteText(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), mode_t(c.oldMode)), 0);
        }
        EXPECT_TRUE(sys::ReplaceFile(path, std::string("new\0data", 8), c.mode, c.permissions)) << c.name;
        EXPECT_EQ(testsupport::ReadText(path), std::string("new\0data", 8)) << c.name;
        EXPECT_EQ(ModeOf(path), c.expected) << c.name;
    }
    ::umask(mask);
    EXPECT_EQ(EntriesIn(dir.path), std::size(cases)) << "no temporary file left";
}

TEST_F(ReplaceFileTest, AFailedStepKeepsTheOldFileAndLeavesNothingBehind) {
    std::string path = dir.File("settings");
    testsupport::WriteText(path, "old");

    // No folder to write into: nothing is created.
    EXPECT_FALSE(sys::ReplaceFile(dir.File("missing/file"), "x"));
    EXPECT_FALSE(sys::ReplaceFile("", "x"));

    // A write that fails half-way (the file-size limit stands in for a full disk).
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    sys::FileReplacement big(path);
    bool wrote = big.Write(std::string(100000, 'b'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(big.Error(), EFBIG);
    EXPECT_FALSE(big.Commit());
    EXPECT_EQ(testsupport::ReadText(path), "old");
    EXPECT_EQ(EntriesIn(dir.path), 1u);

    // Given up before the commit: the temporary file goes with the object.
    {
        sys::FileReplacement abandoned(path);
        ASSERT_TRUE(abandoned.IsOpen());
        EXPECT_TRUE(abandoned.Write("half"));
        EXPECT_EQ(EntriesIn(dir.path), 2u);
    }
    EXPECT_EQ(testsupport::ReadText(path), "old");
    EXPECT_EQ(EntriesIn(dir.path), 1u);
}

TEST_F(ReplaceFileTest, TheClosedCopyCanBeCheckedByPathBeforeItReplacesTheTarget) {
    std::string path = dir.File("store");
    testsupport::WriteText(path, "old");
    sys::FileReplacement copy(path, 0600, sys::FilePermissions::Exactly);
    ASSERT_TRUE(copy.Write("part one, "));
    ASSERT_TRUE(copy.Write("part two"));
    ASSERT_TRUE(copy.Close());
    EXPECT_EQ(testsupport::ReadText(copy.TemporaryPath()), "part one, part two");
    EXPECT_EQ(testsupport::ReadText(path), "old");
    EXPECT_FALSE(copy.Write("late")) << "nothing is added after the close";
    EXPECT_TRUE(copy.Commit());
    EXPECT_EQ(testsupport::ReadText(path), "part one, part two");
    EXPECT_EQ(EntriesIn(dir.path), 1u);
}

TEST_F(ReplaceFileTest, InsideAnOpenFolder) {
    int folder = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    {
        sys::FileReplacement file(folder, "entry", 0600, sys::FilePermissions::Exactly);
        ASSERT_TRUE(file.Write("inside"));
        EXPECT_TRUE(file.Commit());
    }
    ::close(folder);
    EXPECT_EQ(testsupport::ReadText(dir.File("entry")), "inside");
    EXPECT_EQ(ModeOf(dir.File("entry")), 0600);
    EXPECT_EQ(EntriesIn(dir.path), 1u);
}

// Writers racing on one file each put a whole version in place; a reader never sees a part.
TEST_F(ReplaceFileTest, ConcurrentReplacementsNeverShowAPartialFile) {
    std::string path = dir.File("shared");
    const std::string versions[] = {std::string(50000, 'a'), std::string(70000, 'b'), std::string(30000, 'c')};
    ASSERT_TRUE(sys::ReplaceFile(path, versions[0]));
    std::atomic<int> writersLeft{3};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < 40; ++i)
                if (!sys::ReplaceFile(path, versions[w])) ++failures;
            --writersLeft;
        });
    int reads = 0, torn = 0;
    std::string seen;
    while (writersLeft > 0 || reads == 0) {
        ASSERT_TRUE(sys::ReadWholeFile(path, seen));
        ++reads;
        if (seen != versions[0] && seen != versions[1] && seen != versions[2]) ++torn;
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(EntriesIn(dir.path), 1u);
}

}  // namespace
