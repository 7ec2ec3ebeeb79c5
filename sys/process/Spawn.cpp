#include "sys/process/Spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace sys {

namespace {

class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~SpawnAttributes() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
};

void ReapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options, pid_t* pid) {
    if (argv.empty() || argv[0].empty()) return false;
    SpawnAttributes sa;
    // Every descriptor above standard error is closed in the child, whatever its flags.
    if (posix_spawn_file_actions_addclosefrom_np(&sa.actions, 3) != 0) return false;
    if (!options.workingFolder.empty() &&
        posix_spawn_file_actions_addchdir_np(&sa.actions, options.workingFolder.c_str()) != 0)
        return false;
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.newSession) flags |= POSIX_SPAWN_SETSID;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&sa.attr, &none);
    posix_spawnattr_setsigdefault(&sa.attr, &all);
    posix_spawnattr_setflags(&sa.attr, flags);

    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    int rc = argv[0].find('/') == std::string::npos
                 ? posix_spawnp(&child, args[0], &sa.actions, &sa.attr, args.data(), environ)
                 : posix_spawn(&child, args[0], &sa.actions, &sa.attr, args.data(), environ);
    if (rc != 0) return false;
    if (pid) *pid = child;
    if (options.reap) ReapLater(child);
    return true;
}

bool IsProcessAlive(pid_t pid) {
    if (pid <= 0 || kill(pid, 0) != 0) return false;
    std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* f = std::fopen(path.c_str(), "re");
    if (!f) return true;
    char text[512] = {};
    size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    // "pid (name) S ...": the state follows the last ')'.
    const char* close = std::strrchr(text, ')');
    return !(n && close && close[1] == ' ' && (close[2] == 'Z' || close[2] == 'X'));
}

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0, n = line.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n && isSpace(line[i])) ++i;
    if (i == n) return out;

    // The program name: quoted up to the next quote, else up to white space.
    std::string program;
    if (line[i] == '"') {
        ++i;
        while (i < n && line[i] != '"') program += line[i++];
        if (i < n) ++i;
    } else {
        while (i < n && !isSpace(line[i])) program += line[i++];
    }
    out.push_back(program);

    for (;;) {
        while (i < n && isSpace(line[i])) ++i;
        if (i == n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !isSpace(line[i]))) {
            if (line[i] == '\\') {
                size_t slashes = 0;
                while (i < n && line[i] == '\\') ++slashes, ++i;
                if (i < n && line[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        arg += '"';
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < n && line[i + 1] == '"') {
                    arg += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg += line[i++];
            }
        }
        out.push_back(arg);
    }
    return out;
}

}  // namespace sys
