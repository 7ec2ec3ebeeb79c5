#pragma once
// The keep-alive probe of the site after a game page failed to load: one GET to each of two
// addresses, whose answers count only by their status (200, 301 and 302 are success; no
// redirect is followed, a request that gets no answer reports 0). When both fail, WhenBothFailed
// runs. A new round abandons the running one, whose answers are then never counted. GUI thread.
#include <memory>
#include <string>

#include "kit/core/Callback.h"

namespace qvbase {
class AsyncHttp;
}

namespace lobby {

class SiteProbe {
public:
    static constexpr int kSite = 0;      // the first address
    static constexpr int kGameHost = 1;  // the second

    kit::Callback WhenBothFailed;
    // Each request's answer arrived; the owner hands it to Answered (the client's
    // OnSiteProbeDone and OnGameHostProbeDone). Without one the probe takes it itself.
    kit::Callback WhenSiteDone;
    kit::Callback WhenGameHostDone;

    SiteProbe();
    ~SiteProbe();  // abandons the requests in flight
    SiteProbe(const SiteProbe&) = delete;
    SiteProbe& operator=(const SiteProbe&) = delete;

    void Start(const std::string& first, const std::string& second);
    void Cancel();
    // Requests of the current round still waiting for their answer.
    int Pending() const;
    int Failures() const { return failures; }

    static bool IsSuccess(int status) { return status == 200 || status == 301 || status == 302; }
    // Takes the answer of one request of the round (kSite or kGameHost): counts a failure; the
    // request stays until the next round.
    void Answered(int leg);

private:
    void OnDone(int leg);

    std::unique_ptr<qvbase::AsyncHttp> legs[2];
    bool answered[2] = {false, false};
    int failures = 0;
};

}  // namespace lobby
