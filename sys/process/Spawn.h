#pragma once
// Starting other programs: an argument vector, never a shell, no descriptor inherited
// beyond standard input, output and error.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct SpawnOptions {
    std::string workingFolder;  // empty: the caller's
    bool newSession = true;     // the child outlives our terminal and process group
    bool reap = true;           // a thread waits for the child so it leaves no zombie
};

// Starts argv[0] (a path, or a name looked up in PATH when it holds no "/") with argv.
// True when the program was started; its process id goes to pid when given. With
// options.reap the caller must not wait for the child itself.
bool SpawnProcess(const std::vector<std::string>& argv, const SpawnOptions& options = {},
                  pid_t* pid = nullptr);

// True when a process of that id runs, belongs to this user's reach (a signal could be
// sent to it) and has not ended (a zombie counts as ended).
bool IsProcessAlive(pid_t pid);

// Splits a Windows-style command line into arguments: white space separates, double quotes
// group, 2n backslashes before a quote give n backslashes and open or close the quote, 2n+1
// give n and a literal quote; "" inside a quoted part is a literal quote. The program name
// (the first argument) takes everything up to its closing quote literally.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace sys
