#pragma once
// The process's crash handler: on SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT it writes a dump
// file ("<folder>/<id>.dmp": signal, registers, a raw copy of the stack, the loaded modules) and,
// when an annotation text is set, "<folder>/<id>.extra" (the text and "CrashTime=<seconds>"),
// then either starts the crash-report program with the dump path and ends the process with
// exit code 1, or lets the signal take its default course. Everything the handler needs is
// prepared here; in the handler only async-signal-safe calls run. A crash while a crash is
// being written ends the process.
#include <string>

namespace sys {

struct CrashSetup {
    std::string dumpFolder;     // private folder (see PrivateCrashFolder)
    std::string reporterPath;   // absolute path of the crash-report program
    bool report = true;         // start the reporter and end with exit code 1
};

// A folder only this user can enter: "<TMPDIR or /tmp>/lobby-<uid>-crash", created 0700 and
// checked to be a real folder owned by us and closed to others. Empty when that fails.
std::string PrivateCrashFolder();

// Installs the handler process-wide with an alternate signal stack for the calling thread.
// False when a handler is installed already or a step fails.
bool InstallCrashHandler(const CrashSetup& setup);
// Restores the previous signal actions; false when nothing was installed.
bool RemoveCrashHandler();
bool IsCrashHandlerInstalled();

// The annotation text written to the ".extra" file. Safe against a crash on another thread;
// the text given stays readable until the handler is removed.
void SetCrashAnnotationText(const std::string& text);

// Gives the calling thread an alternate signal stack so that a stack overflow on it is still
// reported. Threads that may run deep recursion call it once.
bool EnsureCrashAltStack();

// The dump identifier the handler will use (chosen at installation).
std::string CrashDumpId();

// Called by the handler after the dump file is opened, for tests that make the handler itself
// fail; null by default.
void SetCrashWriteHookForTests(void (*hook)());

}  // namespace sys
