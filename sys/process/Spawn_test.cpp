#include "sys/process/Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::ReadText;

int WaitExit(pid_t pid) {
    int status = testsupport::WaitChild(pid);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SpawnProcess, ArgumentsArriveWhole) {
    testsupport::TempDir tmp("spawn-test");
    const std::string dir = tmp.path;
    std::string out = dir + "/args.txt";
    // The shell here is only the test's recorder; the arguments reach it as data.
    std::vector<std::string> argv = {"/bin/sh", "-c", "for a in \"$@\"; do echo \"[$a]\"; done > \"$0\"",
                                     out, "two words", "; rm -rf /", "$(id)", "-x", ""};
    sys::SpawnOptions options;
    options.reap = false;
    pid_t pid = 0;
    ASSERT_TRUE(sys::SpawnProcess(argv, options, &pid));
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_EQ(ReadText(out), "[two words]\n[; rm -rf /]\n[$(id)]\n[-x]\n[]\n");
}

TEST(SpawnProcess, NoDescriptorInheritedAndFolderSet) {
    testsupport::TempDir tmp("spawn-test");
    const std::string dir = tmp.path;
    int fd = open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(fd, 3);
    std::string script = "if [ -e /proc/self/fd/" + std::to_string(fd) + " ]; then echo open; else echo closed; fi; pwd";
    sys::SpawnOptions options;
    options.reap = false;
    options.workingFolder = dir;
    pid_t pid = 0;
    ASSERT_TRUE(sys::SpawnProcess({"/bin/sh", "-c", "{ " + script + "; } > out.txt"}, options, &pid));
    EXPECT_EQ(WaitExit(pid), 0);
    close(fd);
    EXPECT_EQ(ReadText(dir + "/out.txt"), "closed\n" + dir + "\n");
}

TEST(SpawnProcess, MissingProgramFails) {
    EXPECT_FALSE(sys::SpawnProcess({"/nonexistent/program"}));
    EXPECT_FALSE(sys::SpawnProcess({}));
}

TEST(IsProcessAlive, RunningEndedAndZombie) {
    EXPECT_TRUE(sys::IsProcessAlive(getpid()));
    EXPECT_FALSE(sys::IsProcessAlive(0));
    sys::SpawnOptions options;
    options.reap = false;
    pid_t pid = 0;
    ASSERT_TRUE(sys::SpawnProcess({"/bin/true"}, options, &pid));
    // Wait for the child to end without reaping it: it stays a zombie.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(sys::IsProcessAlive(pid));
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_FALSE(sys::IsProcessAlive(pid));
}

TEST(SplitCommandLine, WindowsRules) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"\"/opt/my app/svc\"", {"/opt/my app/svc"}},
        {"  prog a  b ", {"prog", "a", "b"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},
        {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},
        {"prog a\\b", {"prog", "a\\b"}},
        {"prog \"a\"\"b\"", {"prog", "a\"b"}},
        {"\"C:\\dir\\x.exe\" \"\"", {"C:\\dir\\x.exe", ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::SplitCommandLine(c.line), c.args) << c.line;
}

}  // namespace
