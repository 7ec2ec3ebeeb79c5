#include "lobby/gameservice/GameServiceRequest.h"

#include "kit/core/TimeCallback.h"

namespace lobby {

GameServiceRequest::GameServiceRequest() {
    request.WhenDone = [this] { OnResponse(); };
}

GameServiceRequest::~GameServiceRequest() {
    kit::KillTimeCallback(this);
    request.Cancel();
}

void GameServiceRequest::OnResponse() {
    qvbase::HttpReqEx* r = request.Request();
    const int status = r->GetStatusCode();
    std::string body = std::move(r->GetResponseBody());
    // The request's own completion must not see its owner go: the rest runs a moment later.
    kit::PostCallback([this, status, body = std::move(body)] { Handle(status, body); }, this);
}

void GameServiceRequest::Handle(int status, const std::string& body) {
    if (status == 200) {
        retries = 0;
        OnReply(body);
        return;
    }
    OnNotOk();
    if (retries >= kMaxRetries) {
        OnFailed();
        return;
    }
    ++retries;
    kit::SetTimeCallback(1, [this] { Retry(); }, this);
}

}  // namespace lobby
