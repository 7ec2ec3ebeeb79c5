#pragma once
// Crash reports: when the program crashes, a dump and an annotation file are written to a
// private temporary folder and the crash-report program "faultsend.exe" beside the program is
// started with the dump's path; the process then ends with exit code 1.
//
// Environment switches: MOZ_CRASHREPORTER_DISABLE (non-empty) installs nothing;
// MOZ_CRASHREPORTER_NO_REPORT (non-empty) writes the files but starts no report.
#include <string>

namespace qvbase {

inline constexpr char kCrashReporterName[] = "faultsend.exe";
inline constexpr char kCrashSubmitPath[] = "/crash/submit";

// Set-up with "<crash host>/crash/submit"; true when SetExceptionHandler returned 0.
bool InstallCrashHandler();
// True when the annotation was accepted.
bool AnnotateCrashReport(const std::string& key, const std::string& value);
// Removes everything; always true.
bool RemoveCrashHandler();

// 0 success (also when switched off), 2 already installed, 3 the handler could not be
// installed, 4 no private temporary folder. dumpFolder is not used: dumps always go to the
// private temporary folder.
int SetExceptionHandler(const char* dumpFolder, const char* submitUrl);
// 0 accepted, 5 refused (a key with "=" or a line feed, a value with a NUL byte), 1 no
// crash handler installed. A key keeps its first value.
int AnnotateCrashReportRaw(const std::string& key, const std::string& value);
// 0 removed, 1 nothing was installed.
int UnsetExceptionHandler();

// The annotation text as it would be written now ("key=escaped value\n" in key byte order).
std::string CrashAnnotationText();
// Tests: the crash-report program to start instead of the one beside the program (empty: default).
void SetCrashReporterProgram(const std::string& path);

}  // namespace qvbase
