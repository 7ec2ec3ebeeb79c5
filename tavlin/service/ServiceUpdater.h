#pragma once
// The service updater: makes sure a signed service program is in the service's data folder
// (keeping the installed one, copying one from the current folder, or downloading and
// extracting the service package) and starts it. A package is extracted into a folder of its
// own within bounds; only a signed program and its signature are kept from it. One run at a
// time per user: a run holds an exclusive lock on UpdateLocker and removes the file when it ends.
#include <chrono>
#include <functional>
#include <string>

namespace qvbase {

struct ServiceUpdateJob {
    std::string dataFolder;     // the service's data folder
    std::string currentFolder;  // where a ready copy of the program may lie
    std::string packageUrl;     // update host + kServicePackagePath
    // Waits out one pause while another party's UpdateLocker exists (3,000 ms, ten times).
    std::function<void(int pause)> pause;
    int lockPauses = 10;
};

enum class ServiceUpdateResult {
    Started,       // a signed program is in place and was started
    StartFailed,   // a signed program is in place but could not be started
    NoProgram,     // nothing signed could be obtained: no package could be downloaded
    PackageRefused,  // a package came but could not be extracted or its program is not signed
    Busy,          // another updater holds the lock
    NoFolder,      // the data folder cannot be made
};

// One complete run on the calling thread.
ServiceUpdateResult RunServiceUpdate(const ServiceUpdateJob& job);

// The default pause: 3,000 ms.
void DefaultUpdaterPause(int pause);

}  // namespace qvbase
