#include "sys/file/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

// Whether another open file of path could take the lock now.
bool FreeToTake(const std::string& path) {
    const int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (f < 0) return false;
    const bool free = ::flock(f, LOCK_EX | LOCK_NB) == 0;
    ::close(f);
    return free;
}

TEST(FileLock, ExcludesOtherOpenFilesUntilReleased) {
    testsupport::TempDir tmp("filelock");
    const std::string path = tmp.File("target.lock");
    sys::FileLock lock;
    ASSERT_TRUE(lock.Acquire(path));
    EXPECT_TRUE(lock.IsAcquired());
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(FreeToTake(path));

    sys::FileLock second;  // taken again once the first lets go
    lock.Release();
    EXPECT_FALSE(lock.IsAcquired());
    ASSERT_TRUE(second.Acquire(path));
    EXPECT_FALSE(FreeToTake(path));
    second.Release();
    EXPECT_TRUE(FreeToTake(path));
}

TEST(FileLock, NeitherFollowsALinkNorCreatesFolders) {
    testsupport::TempDir tmp("filelock");
    const std::string victim = tmp.File("victim");
    testsupport::WriteText(victim, "untouched");
    std::filesystem::create_symlink(victim, tmp.File("linked.lock"));
    sys::FileLock lock;
    EXPECT_FALSE(lock.Acquire(tmp.File("linked.lock")));
    EXPECT_FALSE(lock.Acquire(tmp.File("missing/target.lock")));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(lock.IsAcquired());
    EXPECT_EQ(testsupport::ReadText(victim), "untouched");
}

}  // namespace
