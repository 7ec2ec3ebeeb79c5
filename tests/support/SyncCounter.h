#pragma once
// Counts the program's fsync and fdatasync calls, on one chosen thread and on every other, while
// counting is on. Include in ONE source file of a program: it defines both functions for the
// whole program. Libraries loaded at run time (SQLite) reach them only when the program exports
// them: link with -Wl,--export-dynamic-symbol=fsync -Wl,--export-dynamic-symbol=fdatasync.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

namespace testsupport {

struct SyncCounts {
    std::atomic<bool> on{false};
    std::atomic<int> onThread{0};
    std::atomic<int> elsewhere{0};
    pthread_t thread{};

    // Counts from now on, the calling thread apart from the others.
    void Start() {
        thread = pthread_self();
        onThread = elsewhere = 0;
        on = true;
    }
    void Stop() { on = false; }
    void Count() {
        if (!on) return;
        if (pthread_equal(pthread_self(), thread)) ++onThread;
        else ++elsewhere;
    }
};

inline SyncCounts& Syncs() {
    static SyncCounts counts;
    return counts;
}

}  // namespace testsupport

extern "C" int fsync(int fd) {
    testsupport::Syncs().Count();
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    testsupport::Syncs().Count();
    static auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}
