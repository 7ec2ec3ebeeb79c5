#include "sys/file/FileReplacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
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

std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a file's times an hour back, as a temporary a save left long ago.
void MakeOld(const std::string& path) {
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The temporary a save of path leaves when its process is killed in the middle.
std::string KilledSave(const std::string& path) {
    std::vector<std::string> before = NamesIn(fs::path(path).parent_path());
    pid_t child = ::fork();
    if (child == 0) {
        sys::FileReplacement file(path);
        file.Write("partial");
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const std::string& name : NamesIn(fs::path(path).parent_path()))
        if (std::find(before.begin(), before.end(), name) == before.end()) return (fs::path(path).parent_path() / name).string();
    return "";
}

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

// A killed save's temporary goes at the next save of its target once it is old and no live
// writer holds it; what a writer still holds, what is young and what is not the target's stays.
TEST_F(ReplaceFileTest, TheNextSaveRemovesStaleTemporariesOfItsTarget) {
    const std::string path = dir.File("settings.ini");
    const std::string killedOld = KilledSave(path), killedYoung = KilledSave(path);
    ASSERT_NE(killedOld, "");
    ASSERT_NE(killedYoung, "");
    MakeOld(killedOld);
    sys::FileReplacement writing(path), closed(path);
    ASSERT_TRUE(writing.Write("live one"));
    ASSERT_TRUE(closed.Write("live two"));
    ASSERT_TRUE(closed.Close());
    const std::string other = dir.File("other.ini.tmp-abcdefghij"), notOurs = dir.File("settings.ini.tmp-ABCDEFGHIJ"),
                      link = dir.File("settings.ini.tmp-0123456789");
    testsupport::WriteText(other, "x");
    testsupport::WriteText(notOurs, "x");
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    for (const std::string& p : {writing.TemporaryPath(), closed.TemporaryPath(), other, notOurs, link}) MakeOld(p);

    ASSERT_TRUE(sys::ReplaceFile(path, "saved"));
    EXPECT_FALSE(fs::exists(killedOld));
    for (const std::string& kept : {killedYoung, writing.TemporaryPath(), closed.TemporaryPath(), other, notOurs, link})
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
    EXPECT_TRUE(closed.Commit());
    EXPECT_TRUE(writing.Commit());
    EXPECT_EQ(testsupport::ReadText(path), "live one");
}

// The temporary's name fits the folder whatever the length of the target's.
TEST_F(ReplaceFileTest, TargetsWithTheLongestNames) {
    for (size_t length : {size_t(240), size_t(241), size_t(250), size_t(NAME_MAX)}) {
        const std::string path = dir.File(std::string(length, 'n'));
        sys::FileReplacement file(path);
        ASSERT_TRUE(file.IsOpen()) << length;
        EXPECT_LE(fs::path(file.TemporaryPath()).filename().string().size(), size_t(NAME_MAX));
        ASSERT_TRUE(file.Write("long"));
        EXPECT_TRUE(file.Commit()) << length;
        EXPECT_EQ(testsupport::ReadText(path), "long");
        EXPECT_TRUE(fs::remove(path));
    }
    EXPECT_EQ(EntriesIn(dir.path), 0u);
}

}  // namespace
