// Drives WebLogin against a running sitesim without a display: worker jobs run on threads the
// harness counts, completions are pumped on the test thread, and the kit clock is a fake one.
#pragma once

#include <chrono>
#include <vector>

#include "base/threading/AsyncWorker.h"
#include "kit/core/TimeCallback.h"
#include "net/http/NetSettings.h"
#include "sigslot/sigslot.h"
#include "tavlin/weblogin/WebLogin.h"
#include "tests/support/JobThreads.h"

namespace tavlin::test {

// What the login's signals reported, in order.
struct Outcomes : sigslot::has_slots<> {
    std::vector<int> errors;
    std::vector<bool> loggedIn;
    std::vector<int> verify;
    int started = 0;

    void Attach(WebLogin& login) {
        login.SignalLoginStarted.connect(this, &Outcomes::OnStarted);
        login.SignalLoggedIn.connect(this, &Outcomes::OnLoggedIn);
        login.SignalLoginError.connect(this, &Outcomes::OnError);
        login.SignalVerifyResult.connect(this, &Outcomes::OnVerify);
    }
    void OnStarted() { ++started; }
    void OnLoggedIn(bool on) { loggedIn.push_back(on); }
    void OnError(int code) { errors.push_back(code); }
    void OnVerify(int result) { verify.push_back(result); }
    size_t LoginEnds() const { return errors.size() + loggedIn.size(); }
    void Clear() {
        errors.clear();
        loggedIn.clear();
        verify.clear();
        started = 0;
    }
};

class Pump {
public:
    explicit Pump(const std::string& proxy) {
        net::SetProxy(proxy);
        kit::SetTimeCallbackClock([this] { return now; });
        qvbase::AsyncWorker::SetDefaultRunner([this](kit::Callback job) { jobs.Run(job); });
    }
    ~Pump() {
        qvbase::AsyncWorker::SetDefaultRunner({});
        Step();
        kit::SetTimeCallbackClock({});
        net::SetProxy({});
    }
    void Step(kit::dword ms = 1) {
        now += ms;
        kit::ProcessTimeCallbacks();
    }
    // Pumps completions as jobs end until done() holds; false after a job took over a minute.
    template <class Done>
    bool Until(Done done) {
        // A job's completion is queued before the job counts as ended, so every end counted
        // before a step is delivered by it.
        int pumped = jobs.Ended();
        Step();
        while (!done()) {
            if (!jobs.WaitEnded(pumped + 1, std::chrono::seconds(60))) return false;
            pumped = jobs.Ended();
            Step();
        }
        return true;
    }

    kit::dword now = 1000;
    testsupport::JobThreads jobs{std::chrono::seconds(120)};
};

}  // namespace tavlin::test
