/*
 * Checks name encoding on its own, then real locks between objects of one process and between two
 * processes. The lock tests run with XDG_RUNTIME_DIR set to a temporary folder, so the names they
 * take do not meet those of a running program. Holding is observed from outside through IsHeld or
 * a second Acquire, and the last test kills a holder to show that the kernel frees the name.
 */
#include "sys/lock/NamedLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using sys::NamedLock;
using Result = NamedLock::Result;

// runtime has to be declared before env, whose initializer reads its path.
class NamedLockTest : public ::testing::Test {
protected:
    testsupport::TempDir runtime{"namedlock"};
    testsupport::ScopedEnv env{"XDG_RUNTIME_DIR", runtime.path.string()};
};

TEST(EncodeLockName, KeepsPlainNamesAndEscapesTheRest) {
    struct Case {
        const char* name;
        const char* file;
    } cases[] = {
        {"tavlinlobbyma_0", "tavlinlobbyma_0"},
        {"rizavoridur_a-b", "rizavoridur_a-b"},
        {"rizavoridur_../x", "rizavoridur_%2E%2E%2Fx"},
        {"a b.c", "a%20b%2Ec"},
        {"\xE6\xBE\x9C", "%E6%BE%9C"},
        {"", "%"},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::EncodeLockName(c.name), c.file) << c.name;
}

TEST(EncodeLockName, LongNamesStayShortAndDistinct) {
    // Each of the 300 bytes encodes to three characters, 900 in all, so both names are shortened.
    // They differ only in the last byte, far behind the kept head, so the digest alone tells them
    // apart.
    std::string a(300, '\xE6'), b = a;
    b.back() = 'x';
    std::string fa = sys::EncodeLockName(a), fb = sys::EncodeLockName(b);
    EXPECT_LE(fa.size(), 200u);
    EXPECT_NE(fa, fb);
    EXPECT_EQ(fa.find('/'), std::string::npos);
    // the head is cut between whole escapes
    std::string head = fa.substr(0, fa.find('~'));
    // Every byte of this name becomes a three-character escape, so any other remainder would mean
    // a split one; the full head of 183 is 61 escapes.
    EXPECT_EQ(head.size() % 3, 0u) << head;
}

TEST_F(NamedLockTest, TwoHoldersInOneProcessExcludeEachOther) {
    NamedLock first, second;
    EXPECT_EQ(first.Acquire("rizavoridur_alice"), Result::Acquired);
    // Each object opens the file itself and so has its own open file description. Ordinary fcntl
    // locks belong to the process and would let the second one through.
    EXPECT_EQ(second.Acquire("rizavoridur_alice"), Result::Held);
    EXPECT_FALSE(second.IsAcquired());
    EXPECT_TRUE(NamedLock::IsHeld("rizavoridur_alice"));
    EXPECT_FALSE(NamedLock::IsHeld("rizavoridur_bob"));
    first.Release();
    EXPECT_FALSE(NamedLock::IsHeld("rizavoridur_alice"));
    EXPECT_EQ(second.Acquire("rizavoridur_alice"), Result::Acquired);
}

TEST_F(NamedLockTest, AcquiringAnotherNameReleasesTheFirst) {
    NamedLock lock;
    ASSERT_EQ(lock.Acquire("tavlinlobbyma_0"), Result::Acquired);
    ASSERT_EQ(lock.Acquire("tavlinlobbyma_1"), Result::Acquired);
    EXPECT_FALSE(NamedLock::IsHeld("tavlinlobbyma_0"));
    EXPECT_TRUE(NamedLock::IsHeld("tavlinlobbyma_1"));
}

TEST_F(NamedLockTest, AHostileNameStaysInTheLockFolder) {
    NamedLock lock;
    ASSERT_EQ(lock.Acquire("rizavoridur_../../escape"), Result::Acquired);
    std::string folder = NamedLock::Folder();
    EXPECT_EQ(folder, runtime.path.string() + "/lobby-lock");
    // Counting the entries shows that the slashes were encoded and the whole name became a single
    // file.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(e.path().parent_path().string(), folder);
    }
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(std::filesystem::exists(runtime.path / "escape"));
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(NamedLockTest, ALockFolderOpenToOthersIsRefused) {
    std::string open = (runtime.path / "lobby-lock").string();
    ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
    // The umask takes bits away from the mode given to mkdir, so chmod sets the open mode exactly.
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    // the fallback below /tmp is used instead of the world-open folder
    EXPECT_NE(NamedLock::Folder(), open);
}

// A child takes the name and reports through a pipe; the parent checks, then kills it hard.
TEST_F(NamedLockTest, AnotherProcessHoldsUntilItDies) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        NamedLock lock;
        // The result goes through the pipe as one byte, and the parent's read blocks until it
        // comes, so the checks cannot run before the child has tried the lock.
        char ok = lock.Acquire("rizavoridur_carol") == Result::Acquired ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        // Keeps the child, and with it the lock, alive until the signal.
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');

    NamedLock mine;
    EXPECT_TRUE(NamedLock::IsHeld("rizavoridur_carol"));
    EXPECT_TRUE(NamedLock::IsHeld("rizavoridur_carol")) << "looking must not take the lock";
    EXPECT_EQ(mine.Acquire("rizavoridur_carol"), Result::Held);

    // SIGKILL lets no destructor run in the child, so the name can only be freed by the kernel
    // closing its files. The wait comes before the checks because the kill itself returns without
    // waiting for that.
    kill(child, SIGKILL);
    testsupport::WaitChild(child);
    EXPECT_FALSE(NamedLock::IsHeld("rizavoridur_carol"));
    EXPECT_EQ(mine.Acquire("rizavoridur_carol"), Result::Acquired);
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
