#pragma once
// Processes started in a session of their own (SpawnOptions::newSession) lead a process group
// that holds whatever they start in turn. The groups kept here end with this process, and a
// process ends the children it leaves behind.
#include <sys/types.h>

#include <chrono>

namespace sys {

// Keeps the group that leader leads, to be ended by EndProcessGroups. Groups that emptied
// meanwhile are forgotten.
void KeepProcessGroup(pid_t leader);

// Waits until every kept group's leader has ended, at most grace, then kills each kept group
// (SIGKILL reaches a stopped leader too, and what a leader left behind) and forgets them.
// Answers how many leaders were still running when the grace ran out.
int EndProcessGroups(std::chrono::milliseconds grace);

// Ends this process's children: SIGTERM, then SIGKILL for those still running after grace.
// Answers how many had to be killed.
int EndChildProcesses(std::chrono::milliseconds grace);

}  // namespace sys
