#include "base/threading/AsyncHttp.h"

#include <algorithm>
#include <vector>

#include "sys/log/Logging.h"

namespace qvbase {

namespace {

// The job's look at its request: false ends the job (deleting an abandoned request).
bool MayGoOn(HttpReqEx* r, std::atomic<bool>& cancelled, const MutexProxy& mutex) {
    MutexProxy::ScopedLock hold(mutex);
    if (r->detached) {
        delete r;
        return false;
    }
    return !cancelled;
}

// The requests whose WhenDone runs now, innermost last; one deleted meanwhile turns null.
std::vector<AsyncHttp*>& Completing() {
    static std::vector<AsyncHttp*> running;
    return running;
}

// The job's end: the owner gets the request back, or the job deletes an abandoned one.
void Finish(HttpReqEx* r, const MutexProxy& mutex) {
    MutexProxy::ScopedLock hold(mutex);
    if (r->detached)
        delete r;
    else
        r->detached = true;
}

}  // namespace

AsyncHttp::AsyncHttp() {
    worker.WhenDone = [this] { OnWorkerDone(); };
}

AsyncHttp::~AsyncHttp() {
    std::replace(Completing().begin(), Completing().end(), this, static_cast<AsyncHttp*>(nullptr));
    Cancel();
    delete req;
}

HttpReqEx* AsyncHttp::Request() {
    if (!req) {
        req = new HttpReqEx;
        req->detached = true;
    }
    return req;
}

void AsyncHttp::Start(bool readBody) {
    if (!req) return;
    req->detached = false;
    AsyncWorker::Job<HttpReq> job;
    if (readBody)
        job = &AsyncHttp::RunSendAndRead;
    else
        job = &AsyncHttp::RunSendOnly;
    worker.Start<HttpReq>(job, req);
}

void AsyncHttp::Cancel() {
    HttpReqEx* abandoned = nullptr;
    {
        MutexProxy::ScopedLock hold(worker.GetMutex());
        if (req && !req->detached) {
            req->detached = true;
            abandoned = req;
            req = nullptr;
        }
    }
    // A job that never took the request cannot delete it: that falls to us.
    if (!worker.Stop() && abandoned) delete abandoned;
}

// WhenDone may run a modal loop, in which the owner can delete this request: it is looked at
// again only while it lives.
void AsyncHttp::OnWorkerDone() {
    Completing().push_back(this);
    kit::Callback done = WhenDone;
    done();
    const bool alive = Completing().back() != nullptr;
    Completing().pop_back();
    if (alive && autoDelete) delete this;
}

void AsyncHttp::RunSendAndRead(HttpReq* data, std::atomic<bool>& cancelled, const MutexProxy& mutex) {
    auto* r = static_cast<HttpReqEx*>(data);
    if (!r || !MayGoOn(r, cancelled, mutex)) return;
    r->Send();
    if (!MayGoOn(r, cancelled, mutex)) return;
    r->ReadBody();
    Finish(r, mutex);
}

void AsyncHttp::RunSendOnly(HttpReq* data, std::atomic<bool>& cancelled, const MutexProxy& mutex) {
    auto* r = static_cast<HttpReqEx*>(data);
    if (!r || !MayGoOn(r, cancelled, mutex)) return;
    LOG(LS_INFO) << "Before HTTP request: " << r->GetUrl();
    r->Send();
    LOG(LS_INFO) << "After HTTP request: " << r->GetUrl();
    Finish(r, mutex);
}

}  // namespace qvbase
