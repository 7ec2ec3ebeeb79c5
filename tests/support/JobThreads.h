#pragma once
// Runs jobs on threads of their own and counts them, so a test can wait for the jobs it let go.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

class JobThreads {
public:
    // The destructor waits up to endLimit for every started job to end.
    explicit JobThreads(std::chrono::seconds endLimit) : endLimit(endLimit) {}
    ~JobThreads() {
        std::unique_lock<std::mutex> g(lock);
        changed.wait_for(g, endLimit, [&] { return ended >= started; });
    }
    JobThreads(const JobThreads&) = delete;
    JobThreads& operator=(const JobThreads&) = delete;

    // Starts job() on a new detached thread.
    template <class Job>
    void Run(Job job) {
        {
            std::lock_guard<std::mutex> g(lock);
            ++started;
        }
        std::thread([this, job] {
            job();
            std::lock_guard<std::mutex> g(lock);
            ++ended;
            changed.notify_all();
        }).detach();
    }
    // True once count jobs have ended; false when limit passed first.
    bool WaitEnded(int count, std::chrono::seconds limit) {
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, limit, [&] { return ended >= count; });
    }
    int Started() {
        std::lock_guard<std::mutex> g(lock);
        return started;
    }
    int Ended() {
        std::lock_guard<std::mutex> g(lock);
        return ended;
    }

private:
    std::chrono::seconds endLimit;
    std::mutex lock;
    std::condition_variable changed;
    int started = 0, ended = 0;
};

}  // namespace testsupport
