#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/Processes.h"

namespace {

// A name of the kernel's full 15 characters, with the parentheses that end the name field.
constexpr char kOddName[] = "odd) name (xyz)";

bool Holds(const std::vector<pid_t>& pids, pid_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

// Waits (bounded) until cond holds; /proc shows a state change only once the kernel made it.
template <class Cond>
bool Eventually(Cond cond) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A child named kOddName with a child of its own named "grandkid", both paused; the grandchild
// writes its id to the pipe once both are named.
struct Family {
    pid_t child = -1, grandchild = -1;

    Family() {
        int fds[2];
        if (pipe(fds) != 0) return;
        child = fork();
        if (child == 0) {
            prctl(PR_SET_NAME, kOddName);
            if (fork() == 0) {
                prctl(PR_SET_NAME, "grandkid");
                pid_t self = getpid();
                (void)!write(fds[1], &self, sizeof self);
            }
            for (;;) pause();
        }
        close(fds[1]);
        if (read(fds[0], &grandchild, sizeof grandchild) != sizeof grandchild) grandchild = -1;
        close(fds[0]);
    }
    ~Family() {
        if (grandchild > 0) kill(grandchild, SIGKILL);
        if (child > 0) {
            kill(child, SIGKILL);
            testsupport::WaitChild(child);
        }
    }
};

TEST(Processes, StatLineOfANameWithParenthesesAndSpaces) {
    Family family;
    ASSERT_GT(family.grandchild, 0);
    testsupport::ProcessStat stat;
    ASSERT_TRUE(testsupport::ReadProcessStat(family.child, stat));
    EXPECT_EQ(stat.pid, family.child);
    EXPECT_EQ(stat.name, kOddName);
    EXPECT_EQ(stat.parent, getpid());
    EXPECT_FALSE(stat.Ended());
    ASSERT_TRUE(testsupport::ReadProcessStat(getpid(), stat));
    EXPECT_EQ(stat.parent, getppid());
    EXPECT_GE(testsupport::CpuSeconds(getpid()), 0.0);
}

TEST(Processes, ChildrenAndDescendantsByName) {
    Family family;
    ASSERT_GT(family.grandchild, 0);
    const pid_t self = getpid();
    struct Case {
        std::vector<pid_t> found;
        std::vector<pid_t> expected;
        const char* what;
    } cases[] = {
        {testsupport::ChildrenNamed(self, kOddName), {family.child}, "the child by its name"},
        {testsupport::ChildrenNamed(self, std::string(kOddName) + " and more"), {family.child}, "a longer name, as cut"},
        {testsupport::ChildrenNamed(self, "grandkid"), {}, "a grandchild is no child"},
        {testsupport::DescendantsNamed(self, "grandkid"), {family.grandchild}, "but a descendant"},
        {testsupport::DescendantsNamed(family.child, "grandkid"), {family.grandchild}, "of its parent too"},
        {testsupport::DescendantsNamed(family.grandchild, "grandkid"), {}, "not of itself"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;
    std::vector<pid_t> all = testsupport::Descendants(self);
    EXPECT_TRUE(Holds(all, family.child) && Holds(all, family.grandchild));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
}

TEST(Processes, EndedChildIsNoLongerRunningAndGoneIsUnreadable) {
    Family family;
    ASSERT_GT(family.grandchild, 0);
    kill(family.child, SIGKILL);  // a zombie until waited for
    testsupport::ProcessStat stat;
    ASSERT_TRUE(Eventually([&] { return testsupport::ReadProcessStat(family.child, stat) && stat.Ended(); }));
    EXPECT_TRUE(testsupport::ChildrenNamed(getpid(), kOddName).empty());
    testsupport::WaitChild(family.child);
    pid_t gone = family.child;
    family.child = -1;
    EXPECT_FALSE(testsupport::ReadProcessStat(gone, stat));
    EXPECT_EQ(testsupport::CpuSeconds(gone), -1);
    EXPECT_EQ(testsupport::StatusKb(gone, "VmRSS"), -1);
}

TEST(Processes, StatusFieldsInKilobytes) {
    long rss = testsupport::StatusKb(getpid(), "VmRSS"), peak = testsupport::StatusKb(getpid(), "VmHWM");
    EXPECT_GT(rss, 0);
    EXPECT_GE(peak, rss);
    EXPECT_EQ(testsupport::StatusKb(getpid(), "NoSuchField"), -1);
    EXPECT_EQ(testsupport::StatusKb(getpid(), "VmRS"), -1) << "a prefix of a field is no field";
}

}  // namespace
