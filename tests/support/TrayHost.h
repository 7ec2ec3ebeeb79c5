#pragma once
// The tests' notification area (tests/tray_host, built into $LOBBY_BINARY_DIR/bin) as a child
// process with its output on a pipe; ended with the object.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testsupport {

class TrayHost {
public:
    TrayHost() {
        const char* bin = std::getenv("LOBBY_BINARY_DIR");
        std::string program = std::string(bin ? bin : "build") + "/bin/tray_host";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
    }
    ~TrayHost() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            WaitChild(pid);
        }
        if (out >= 0) close(out);
    }
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    // Reads what the tray printed so far; true once it said text.
    bool Said(const std::string& text) {
        char buffer[256];
        ssize_t n;
        while (out >= 0 && (n = read(out, buffer, sizeof buffer)) > 0) said.append(buffer, std::size_t(n));
        return said.find(text) != std::string::npos;
    }
    bool Ready() { return Said("tray ready"); }

private:
    pid_t pid = -1;
    int out = -1;
    std::string said;
};

}  // namespace testsupport
