#pragma once
// Forked children whose wait is bounded, so a hung child fails its test instead of the run.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline constexpr int kChildLimitMs = 60000;

// Waits for the child pid and answers its wait status, or -1 when pid is no child to wait for.
// A child still running after limitMs is killed with SIGKILL first. Without pidfd support the
// wait is unbounded.
inline int WaitChild(pid_t pid, int limitMs = kChildLimitMs) {
    int status = 0;
    pid_t waited = waitpid(pid, &status, WNOHANG);
    if (waited == pid) return status;
    if (waited < 0) return -1;  // never kill what is not ours
    int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int ready;
        while ((ready = poll(&p, 1, limitMs)) < 0 && errno == EINTR) {
        }
        if (ready == 0) kill(pid, SIGKILL);
        close(fd);
    }
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    return waited == pid ? status : -1;
}

// Sends sig to the child pid and waits for it as WaitChild does. A pid that names no single
// process (a failed start's -1 or 0, which kill() reads as every process or the whole group) is
// never signalled: the answer is then -1.
inline int EndChild(pid_t pid, int sig = SIGTERM, int limitMs = kChildLimitMs) {
    if (pid <= 0) return -1;
    kill(pid, sig);
    return WaitChild(pid, limitMs);
}

// Runs body() in a forked child that exits with its result; answers the wait status, or -1
// when fork failed (neither WIFEXITED nor WIFSIGNALED holds for it).
template <class Body>
int RunInChild(Body body, int limitMs = kChildLimitMs) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    if (pid < 0) return -1;
    return WaitChild(pid, limitMs);
}

}  // namespace testsupport
