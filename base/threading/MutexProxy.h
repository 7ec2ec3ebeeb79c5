#pragma once
#include <atomic>
#include <mutex>

namespace qvbase {

// A handle on a lock shared by two sides (a job and its owner) either of which may go
// first. The shared record is made by the first Share and freed by the side that lets it
// go last, or early by a ScopedLock that finds its peer gone.
class MutexProxy {
public:
    MutexProxy() = default;
    // Share: takes a reference on other's record, creating it (two references) when missing.
    MutexProxy(const MutexProxy& other);
    MutexProxy& operator=(const MutexProxy&) = delete;
    ~MutexProxy();

    class ScopedLock {
    public:
        explicit ScopedLock(const MutexProxy& m);
        ~ScopedLock();
        ScopedLock(const ScopedLock&) = delete;
        ScopedLock& operator=(const ScopedLock&) = delete;

    private:
        const MutexProxy* m;
    };

private:
    struct Record {
        std::recursive_mutex cs;
        std::atomic<long> count{2};
    };
    mutable Record* record = nullptr;
    mutable int nesting = 0;
};

}  // namespace qvbase
