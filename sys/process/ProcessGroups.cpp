#include "sys/process/ProcessGroups.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>
#include <vector>

#include "sys/process/ProcessStat.h"
#include "sys/process/Spawn.h"

namespace sys {

namespace {

std::mutex groupsMutex;
std::vector<pid_t>& Groups() {
    static auto* groups = new std::vector<pid_t>;
    return *groups;
}

bool GroupHasMembers(pid_t leader) { return kill(-leader, 0) == 0 || errno == EPERM; }

// Polls until none of the processes runs or the grace has passed; answers those still running.
std::vector<pid_t> WaitForEnd(std::vector<pid_t> pids, std::chrono::milliseconds grace) {
    const auto end = std::chrono::steady_clock::now() + grace;
    for (;;) {
        std::erase_if(pids, [](pid_t p) { return !IsProcessAlive(p); });
        if (pids.empty() || std::chrono::steady_clock::now() >= end) return pids;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<pid_t> ChildProcesses() {
    std::vector<pid_t> children;
    const pid_t self = getpid();
    ProcessStat stat;
    for (pid_t pid : ProcessIds())
        if (ReadProcessStat(pid, stat) && stat.parent == self && IsProcessAlive(pid)) children.push_back(pid);
    return children;
}

}  // namespace

void KeepProcessGroup(pid_t leader) {
    if (leader <= 0) return;
    std::lock_guard lock(groupsMutex);
    std::erase_if(Groups(), [](pid_t g) { return !GroupHasMembers(g); });
    Groups().push_back(leader);
}

int EndProcessGroups(std::chrono::milliseconds grace) {
    std::vector<pid_t> groups;
    {
        std::lock_guard lock(groupsMutex);
        groups.swap(Groups());
    }
    std::vector<pid_t> running = WaitForEnd(groups, grace);
    for (pid_t leader : groups) kill(-leader, SIGKILL);
    return int(running.size());
}

int EndChildProcesses(std::chrono::milliseconds grace) {
    std::vector<pid_t> children = ChildProcesses();
    for (pid_t child : children) kill(child, SIGTERM);
    std::vector<pid_t> running = WaitForEnd(children, grace);
    for (pid_t child : running) kill(child, SIGKILL);
    return int(running.size());
}

}  // namespace sys
