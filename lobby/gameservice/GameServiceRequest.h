#pragma once
// What every request to the game service shares: one AsyncHttp whose completion runs on the
// GUI thread, and the retry rule. A reply other than HTTP 200 (0 when none arrived) is asked
// again 1 ms later on the GUI thread, three times at most; the fourth such reply fails.
// Replies are handled from a GUI time callback of their own, so an owner may delete the
// object from any of its signals or callbacks.

#include <cstdint>
#include <string>

#include "base/threading/AsyncHttp.h"

namespace lobby {

class GameServiceRequest {
public:
    static constexpr int kMaxRetries = 3;

    GameServiceRequest();
    // Drops a pending retry first, then the request in flight: nothing runs afterwards.
    virtual ~GameServiceRequest();
    GameServiceRequest(const GameServiceRequest&) = delete;
    GameServiceRequest& operator=(const GameServiceRequest&) = delete;

    qvbase::AsyncHttp request;
    int32_t retries = 0;  // retries made since the last HTTP 200

protected:
    // The completion of request, on the GUI thread.
    void OnResponse();

    virtual void OnReply(const std::string& body) = 0;  // HTTP 200
    virtual void OnNotOk() {}                           // every other reply, before the retry rule
    virtual void OnFailed() = 0;                        // the last retry failed too
    virtual void Retry() = 0;                           // asks again

private:
    void Handle(int status, const std::string& body);
};

}  // namespace lobby
