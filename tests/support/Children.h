#pragma once
// A check that no test leaves a child process behind for the next one: every test program runs
// it after each test (ChildCheck.cpp, linked in by lobby_tests). A child started in one test and
// meant to serve the whole program (a simulator kept in a static) is named with
// KeepChildForTheProgram. The web engine's own helpers (IsWebEngineHelper) are its business.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Processes.h"

namespace testsupport {

// The running children of this process (not those that ended and wait to be reaped).
inline std::vector<pid_t> RunningChildren() {
    std::vector<pid_t> found;
    ProcessStat stat;
    pid_t self = getpid();
    for (pid_t pid : ProcessIds())
        if (ReadProcessStat(pid, stat) && stat.parent == self && !stat.Ended()) found.push_back(pid);
    return found;
}

class ProgramChildren {
public:
    static ProgramChildren& Get() {
        static ProgramChildren kept;
        return kept;
    }
    void Keep(pid_t pid) {
        std::lock_guard lock(mutex);
        pids.insert(pid);
    }
    bool Kept(pid_t pid) {
        std::lock_guard lock(mutex);
        return pids.count(pid) > 0;
    }

private:
    std::mutex mutex;
    std::set<pid_t> pids;
};

// A child that outlives the test that started it on purpose, serving the tests after it.
inline void KeepChildForTheProgram(pid_t pid) { ProgramChildren::Get().Keep(pid); }

// The web engine's helper processes, which it starts for a program's own web views and keeps
// for the program's life (its network process) or reuses for the next view.
inline bool IsWebEngineHelper(const ProcessStat& stat) {
    return NameIs(stat, "WebKitNetworkProcess") || NameIs(stat, "WebKitWebProcess");
}

// The running children not in before, not kept for the program and not the web engine's. A
// child that ends while it is looked at is not counted.
inline std::vector<pid_t> ChildrenLeftBehindNow(const std::vector<pid_t>& before) {
    std::vector<pid_t> left;
    for (pid_t pid : RunningChildren()) {
        if (std::find(before.begin(), before.end(), pid) != before.end() || ProgramChildren::Get().Kept(pid)) continue;
        ProcessStat stat;
        if (!ReadProcessStat(pid, stat) || stat.Ended() || IsWebEngineHelper(stat)) continue;
        left.push_back(pid);
    }
    return left;
}

// As ChildrenLeftBehindNow, giving children that are already on their way out (killed or
// told to end as the test's last step) a moment to go.
inline std::vector<pid_t> ChildrenLeftBehind(const std::vector<pid_t>& before) {
    std::vector<pid_t> left = ChildrenLeftBehindNow(before);
    for (int waited = 0; !left.empty() && waited < 2000; waited += 20) {
        usleep(20 * 1000);
        left = ChildrenLeftBehindNow(before);
    }
    return left;
}

// Fails a test after which a child it started still runs.
class NoChildOutlivesItsTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { before = RunningChildren(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (pid_t pid : ChildrenLeftBehind(before)) {
            ProcessStat stat;
            std::string name = ReadProcessStat(pid, stat) ? stat.name : "?";
            ADD_FAILURE() << "child process " << pid << " (" << name << ") started by the test still runs after it";
        }
    }

private:
    std::vector<pid_t> before;
};

}  // namespace testsupport
