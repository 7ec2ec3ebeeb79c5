#include "base/keeper/AsyncHttpRequest.h"
#include <functional>
#include <future>
#include "base/keeper/HttpKeeper.h"
#include "base/util/Url.h"
#include "net/http/HttpClient.h"
#include "net/http/NetworkThread.h"

namespace qvbase {

namespace {

// Runs one action on the network thread and tells the waiting thread.
class NetworkCall : public sys::MessageHandler {
public:
    explicit NetworkCall(std::function<void()> a) : action(std::move(a)) {}
    void OnMessage(sys::Message*) override {
        action();
        finished.set_value();
    }
    std::function<void()> action;
    std::promise<void> finished;
};

}  // namespace

AsyncHttpRequest::AsyncHttpRequest() : originThread(sys::ThreadManager::WrapCurrentThread()) {}

AsyncHttpRequest::~AsyncHttpRequest() {
    SignalDone.disconnect_all();
    DeleteClientOnNetworkThread();
    Uncount();
    delete requestDocument;
    delete responseDocument;
}

void AsyncHttpRequest::SetUrl(const std::string& u) {
    url = u;
    method = 0;
}

void AsyncHttpRequest::SetPost(const std::string& u, const std::string& type, sys::StreamInterface* body) {
    url = u;
    method = 1;
    contentType = type;
    delete requestDocument;
    requestDocument = body;
}

void AsyncHttpRequest::SetCookie(const std::string& text) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    cookie = text;
}

std::string AsyncHttpRequest::GetCookie() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return cookie;
}

int AsyncHttpRequest::GetError() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return error;
}

sys::Thread* AsyncHttpRequest::NetworkThread() {
    HttpKeeper* keeper = HttpKeeper::Current();
    return keeper ? keeper->GetThread() : nullptr;
}

void AsyncHttpRequest::Uncount() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (!counted) return;
    counted = false;
    HttpKeeper::RequestEnded();
}

void AsyncHttpRequest::Start() {
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        if (!counted) HttpKeeper::RequestStarted();
        counted = true;
    }
    posted = true;
    HttpKeeper::Instance()->GetThread()->Post(this, MSG_START);
}

void AsyncHttpRequest::Cancel() {
    SignalDone.disconnect_all();
    std::lock_guard<std::recursive_mutex> hold(lock);
    cancelled = true;
    Uncount();
    sys::Thread* net = NetworkThread();
    if (originThread) originThread->Clear(this);
    if (net) {
        net->Clear(this);
        net->Post(this, MSG_STOP);
        posted = true;
    }
}

void AsyncHttpRequest::OnMessage(sys::Message* msg) {
    switch (msg->message_id) {
    case MSG_START: StartTransfer(); break;
    case MSG_STOP: StopTransfer(); break;
    case MSG_DELIVER: Deliver(); break;
    case MSG_CLEANUP: CleanUp(); break;
    case MSG_TIMEOUT: {
        std::unique_lock<std::recursive_mutex> hold(lock);
        if (!done && client) {
            Complete(client, kTimeoutError, false);
            client->abort();  // nothing more is written while the result is read
        }
        break;
    }
    default: break;
    }
}

void AsyncHttpRequest::StartTransfer() {
    HttpKeeper* keeper = HttpKeeper::Current();
    if (!keeper) return;
    auto* c = new net::HttpClient(keeper->GetNetworkThread(), "qvp");
    c->set_fail_redirect(failRedirect);
    c->set_body_limit(bodyLimit);
    c->SignalHttpClientComplete.connect(this, &AsyncHttpRequest::OnClientComplete);
    c->SignalHttpClientClosed.connect(this, &AsyncHttpRequest::OnClientClosed);
    if (useDiskCache) c->set_cache(keeper->GetDiskCache());
    bool prepared = method == 1 ? c->prepare_post(url, contentType, requestDocument) : c->prepare_get(url);
    requestDocument = nullptr;
    std::string cookieText;
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        delete client;
        client = c;
        cookieText = cookie;
        done = false;
        error = 0;
    }
    if (!cookieText.empty()) c->set_header("Cookie", cookieText);
    c->set_response_document(responseDocument);
    responseDocument = nullptr;
    for (const std::string& domain : keeper->Referer().domains) {
        if (IsUrlInDomain(url, domain)) {
            c->set_header("Referer", keeper->Referer().url);
            break;
        }
    }
    keeper->GetThread()->PostDelayed(timeoutMs, this, MSG_TIMEOUT);
    if (!prepared) {
        OnClientComplete(c, net::HE_PROTOCOL);
        return;
    }
    c->start();
}

void AsyncHttpRequest::OnClientComplete(net::HttpClient* c, int err) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    Complete(c, err, true);
}

void AsyncHttpRequest::OnClientClosed(net::HttpClient* c, int err) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    Complete(c, err, false);
}

void AsyncHttpRequest::Complete(net::HttpClient* c, int err, bool takeCookie) {
    if (cancelled || done) return;
    done = true;
    Uncount();
    if (sys::Thread* net = NetworkThread()) net->Clear(this, MSG_TIMEOUT);
    error = err;
    if (takeCookie && c && c->response_headers().Has("Set-Cookie")) cookie = c->response_headers().Get("Set-Cookie");
    if (originThread) originThread->Post(this, MSG_DELIVER);
}

void AsyncHttpRequest::Deliver() {
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        if (!cancelled && client) {
            const int status = client->status();
            sys::StreamInterface* document = client->response_document();
            SignalDone(status, document);
            OnComplete(status, document, error);
            if (autoDelete) SignalDone.disconnect_all();
        }
    }
    if (sys::Thread* net = NetworkThread()) net->Post(this, MSG_CLEANUP);
}

void AsyncHttpRequest::CleanUp() {
    if (sys::Thread* net = NetworkThread()) net->Clear(this);
    if (originThread) originThread->Clear(this);
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        delete client;
        client = nullptr;
    }
    if (autoDelete) delete this;
}

void AsyncHttpRequest::StopTransfer() {
    {
        std::lock_guard<std::recursive_mutex> hold(lock);
        delete client;
        client = nullptr;
        cancelled = false;
    }
    // Nobody holds a cancelled request that deletes itself: free it here.
    if (autoDelete) delete this;
}

void AsyncHttpRequest::DeleteClientOnNetworkThread() {
    sys::Thread* net = posted ? NetworkThread() : nullptr;
    auto release = [this, net] {
        {
            std::lock_guard<std::recursive_mutex> hold(lock);
            delete client;
            client = nullptr;
        }
        if (net) net->Clear(this);
    };
    if (!net || net->IsCurrent()) {
        release();
        return;
    }
    // Queued behind every message of this request, so none of them runs any more.
    NetworkCall call(release);
    auto finished = call.finished.get_future();
    net->Post(&call);
    finished.wait();
}

}  // namespace qvbase
