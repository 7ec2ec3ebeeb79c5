#include "sys/process/ProcessInfo.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "sys/process/Spawn.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ProcessExecutablePath, NamesTheProgramFileEvenAfterItWasDeleted) {
    EXPECT_EQ(sys::ProcessExecutablePath(getpid()), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(sys::ProcessExecutablePath(0), "");
    EXPECT_EQ(sys::ProcessExecutablePath(0x3ffffff0), "");

    testsupport::TempDir tmp("procinfo");
    std::string copy = tmp.File("lobby");
    std::filesystem::copy_file("/bin/sleep", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    pid_t pid = 0;
    sys::SpawnOptions options;
    options.reap = false;
    ASSERT_TRUE(sys::SpawnProcess({copy, "30"}, options, &pid));
    // posix_spawn returns once the child has run exec
    EXPECT_EQ(sys::ProcessExecutablePath(pid), copy);
    std::filesystem::remove(copy);
    EXPECT_EQ(sys::ProcessExecutablePath(pid), copy);
    kill(pid, SIGKILL);
    testsupport::WaitChild(pid);
}

}  // namespace
