/*
 * Runs two GET requests as one round and counts the failures among their answers; the second
 * failure of a round runs WhenBothFailed. An answer goes through OnDone to the owner's callback,
 * which must call Answered itself, or straight to Answered when no callback is set. Starting again
 * cancels the old requests and resets the count first.
 */
#include "lobby/client/SiteProbe.h"

#include "base/threading/AsyncHttp.h"

namespace lobby {

SiteProbe::SiteProbe() = default;

SiteProbe::~SiteProbe() { Cancel(); }

void SiteProbe::Cancel() {
    for (auto& leg : legs) {
        if (leg) leg->Cancel();
        leg.reset();
    }
}

int SiteProbe::Pending() const { return int(legs[0] && !answered[0]) + int(legs[1] && !answered[1]); }

void SiteProbe::Start(const std::string& first, const std::string& second) {
    Cancel();
    failures = 0;
    const std::string* addresses[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        answered[i] = false;
        legs[i] = std::make_unique<qvbase::AsyncHttp>();
        qvbase::HttpReqEx* req = legs[i]->Request();
        req->SetVerb("GET");
        req->SetUrl(addresses[i]->c_str());
        req->SetHeader("Keep-Alive", "300");
        req->SetHeader("Connection", "keep-alive");
        req->SetHeader("Content-Type", "application/x-www-form-urlencoded");
        legs[i]->WhenDone = [this, i] { OnDone(i); };
        legs[i]->Start(false);
    }
}

void SiteProbe::OnDone(int leg) {
    const kit::Callback& owner = leg == kSite ? WhenSiteDone : WhenGameHostDone;
    if (owner)
        owner();
    else
        Answered(leg);
}

void SiteProbe::Answered(int leg) {
    // Stray legs, cancelled requests and repeated answers stop here, so one failed address cannot
    // count twice.
    if (leg < 0 || leg > 1 || !legs[leg] || answered[leg]) return;
    answered[leg] = true;  // the request stays until the next round: WhenDone must not delete it
    if (IsSuccess(legs[leg]->Request()->GetStatusCode())) return;
    if (++failures > 1 && WhenBothFailed) WhenBothFailed();
}

}  // namespace lobby
