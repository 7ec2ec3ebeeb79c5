// Which top-level windows count as another lobby process's instance window, and the walk that
// hands the display's windows to a broadcast procedure.
#include "lobby/instance/OtherInstances.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "sys/xwin/HiddenWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DisplayTest.h"

namespace {

// A forked copy of this test program that waits until it is ended: a process of the same
// program file that is not this one.
class SameProgramChild {
public:
    // The child does not leave the constructor: pause() holds it until a signal, and _exit(0) ends
    // it without the exit handlers it inherited, so it cannot run the tests a second time.
    SameProgramChild() {
        pid = fork();
        if (pid == 0) {
            pause();
            _exit(0);
        }
    }
    // Waiting after the kill collects the child, so no zombie is left behind. The guard matters
    // because a failed fork leaves pid at -1, and kill(-1, ...) would signal every process this
    // user may signal.
    ~SameProgramChild() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            testsupport::WaitChild(pid);
        }
    }
    pid_t pid = -1;
};

TEST(OtherInstances, OnlyAnotherProcessOfTheSameProgramWithTheSameClassCounts) {
    SameProgramChild child;
    ASSERT_GT(child.pid, 0);
    lobby::HotKeyState state;
    // A fork keeps the program file, so this path fits the child as well and only the pid tells
    // the two processes apart.
    state.programPath = std::filesystem::read_symlink("/proc/self/exe").string();
    state.window = 7;
    const lobby::InstanceEnumData data{state, "Lobby"};
    // Without a slash the own file name comes out empty, so even the child that matches otherwise
    // must be refused.
    const lobby::HotKeyState noFolder{"lobby", 7, false};
    const lobby::InstanceEnumData noFolderData{noFolder, "Lobby"};
    struct Case {
        const char* what;
        sys::TopLevelWindow window;
        const lobby::InstanceEnumData& data;
        bool counts;
    };
    // Each later row changes one thing from the first, so a failing row points at one condition of
    // the filter. The getppid() row relies on the parent, such as a shell or test runner, being
    // another program file.
    const Case cases[] = {
        {"same class, other process of the program", {9, "Lobby", child.pid}, data, true},
        {"class differs only in case", {9, "LOBBY", child.pid}, data, true},
        {"other class", {9, "Other", child.pid}, data, false},
        {"no class", {9, "", child.pid}, data, false},
        {"this process", {9, "Lobby", getpid()}, data, false},
        {"own window", {7, "Lobby", child.pid}, data, false},
        {"no process id", {9, "Lobby", 0}, data, false},
        {"process of another program", {9, "Lobby", getppid()}, data, false},
        {"own program path without a folder", {9, "Lobby", child.pid}, noFolderData, false},
    };
    for (const Case& c : cases) EXPECT_EQ(lobby::IsOtherInstanceWindow(c.window, c.data), c.counts) << c.what;
}

TEST(OtherInstances, TheWalkNamesTheOwnClassAndStopsWhenAskedTo) {
    SKIP_WITHOUT_X_DISPLAY();
    auto own = sys::HiddenWindow::Create("LobbyWalk", "own");
    auto other = sys::HiddenWindow::Create("Elsewhere", "other");
    ASSERT_TRUE(own && other);
    lobby::HotKeyState state;
    state.window = own->Handle();

    // InstanceEnumProc is a plain function pointer, so the lambdas cannot capture anything;
    // statics carry the results out and must be cleared before each walk.
    static std::vector<std::uint32_t> seen;
    static std::string ownClass;
    seen.clear();
    lobby::EnumTopLevelWindows(state, [](const sys::TopLevelWindow& w, const lobby::InstanceEnumData& d) {
        ownClass = d.ownClass;
        seen.push_back(w.handle);
        return true;
    });
    EXPECT_EQ(ownClass, "LobbyWalk");
    EXPECT_NE(std::find(seen.begin(), seen.end(), other->Handle()), seen.end());
    // With fewer than two windows listed, the single call expected from the stopped walk below
    // would prove nothing.
    ASSERT_GE(seen.size(), 2u);

    seen.clear();
    lobby::EnumTopLevelWindows(state, [](const sys::TopLevelWindow& w, const lobby::InstanceEnumData&) {
        seen.push_back(w.handle);
        return false;
    });
    EXPECT_EQ(seen.size(), 1u);

    seen.clear();
    state.window = 0;  // not a window of the display: nothing to compare with
    lobby::EnumTopLevelWindows(state, [](const sys::TopLevelWindow& w, const lobby::InstanceEnumData&) {
        seen.push_back(w.handle);
        return true;
    });
    EXPECT_TRUE(seen.empty());
}

// The class "Other" fails against "Lobby" at the first test, so nothing is sent and no display is
// needed; true must come back all the same.
TEST(OtherInstances, TheBroadcastProceduresAlwaysGoOn) {
    lobby::HotKeyState state;
    const lobby::InstanceEnumData data{state, "Lobby"};
    const sys::TopLevelWindow window{9, "Other", 0};
    for (lobby::InstanceEnumProc proc :
         {lobby::BroadcastHotKeyOwnerProc, lobby::BroadcastBossKeyProc, lobby::BroadcastReRegisterProc})
        EXPECT_TRUE(proc(window, data));
}

}  // namespace
