// Drives code that runs blocking requests on qvbase::AsyncWorker threads without a display:
// every request goes through the proxy, worker jobs run on threads the pump counts, their
// completions (kit time callbacks) run on the test thread, and the kit clock is a fake one.
// Test programs that use it link base_threading and net_http.
#pragma once

#include <chrono>
#include <string>

#include "base/threading/AsyncWorker.h"
#include "kit/core/TimeCallback.h"
#include "net/http/NetSettings.h"
#include "tests/support/JobThreads.h"

namespace testsupport {

class WorkerPump {
public:
    explicit WorkerPump(const std::string& proxy) {
        net::SetProxy(proxy);
        kit::SetTimeCallbackClock([this] { return now; });
        qvbase::AsyncWorker::SetDefaultRunner([this](kit::Callback job) { jobs.Run(job); });
    }
    ~WorkerPump() {
        qvbase::AsyncWorker::SetDefaultRunner({});
        Step();
        kit::SetTimeCallbackClock({});
        net::SetProxy({});
    }
    WorkerPump(const WorkerPump&) = delete;
    WorkerPump& operator=(const WorkerPump&) = delete;

    // Moves the fake clock on and runs the callbacks then due.
    void Step(kit::dword ms = 1) {
        now += ms;
        kit::ProcessTimeCallbacks();
    }
    // Runs the callbacks due within the next millisecond (a completion, what it posts, a retry
    // 1 ms later), moving the clock as far as they need, until none is left or done() holds.
    template <class Done>
    bool Settle(Done done) {
        for (int round = 0; !done() && round < 1000; ++round) {
            int delay = kit::GetTimeCallbackDelay();
            if (delay < 0 || delay > 1) break;
            Step(kit::dword(delay));
        }
        return done();
    }
    void Settle() {
        Settle([] { return false; });
    }
    // Pumps completions as jobs end until done() holds; false after a job took over a minute.
    template <class Done>
    bool Until(Done done) {
        // A job's completion is queued before the job counts as ended, so every end counted
        // before a step is delivered by it.
        int pumped = jobs.Ended();
        Step();
        while (!Settle(done)) {
            if (!jobs.WaitEnded(pumped + 1, std::chrono::seconds(60))) return false;
            pumped = jobs.Ended();
            Step();
        }
        return true;
    }

    kit::dword now = 1000;
    JobThreads jobs{std::chrono::seconds(120)};
};

}  // namespace testsupport
