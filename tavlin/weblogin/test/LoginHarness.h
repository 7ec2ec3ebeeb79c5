// Drives WebLogin against a running sitesim without a display: worker jobs run on threads the
// harness counts, completions are pumped on the test thread, and the kit clock is a fake one.
#pragma once

#include <vector>

#include "sigslot/sigslot.h"
#include "tavlin/weblogin/WebLogin.h"
#include "tests/support/WorkerPump.h"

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

using Pump = testsupport::WorkerPump;

}  // namespace tavlin::test
