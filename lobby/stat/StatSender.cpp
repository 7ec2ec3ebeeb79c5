#include "lobby/stat/StatSender.h"

#include "base/keeper/AsyncHttpRequest.h"

namespace lobby {

void StatSender::Send(std::string url) {
    if (waiting.size() >= kMaxWaiting) {
        waiting.pop_front();
        ++dropped;
    }
    waiting.push_back(std::move(url));
    StartNext();
}

void StatSender::StartNext() {
    while (inFlight < kMaxInFlight && !waiting.empty()) {
        auto* request = new qvbase::AsyncHttpRequest;  // deletes itself once it ended
        request->SetUrl(waiting.front());
        waiting.pop_front();
        request->useDiskCache = false;
        request->autoDelete = true;
        request->SetTimeout(kTimeoutMs);
        request->SignalDone.connect(this, &StatSender::OnDone);
        ++inFlight;
        request->Start();
    }
}

void StatSender::OnDone(int, sys::StreamInterface*) {
    if (inFlight) --inFlight;
    StartNext();
}

}  // namespace lobby
