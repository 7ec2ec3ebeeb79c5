#pragma once
#include "base/http/HttpReq.h"
#include "base/threading/AsyncWorker.h"
#include "kit/core/Callback.h"

namespace qvbase {

// One HttpReqEx run on a worker thread; WhenDone runs on the GUI thread when it finished.
// Cancelling is cooperative: a request abandoned while its job runs is deleted by the job.
class AsyncHttp {
public:
    // Must not delete this object itself (set autoDelete instead); a modal loop run from it may,
    // and the object then touches nothing of itself afterwards.
    kit::Callback WhenDone;
    bool autoDelete = false;

    AsyncHttp();
    ~AsyncHttp();
    AsyncHttp(const AsyncHttp&) = delete;
    AsyncHttp& operator=(const AsyncHttp&) = delete;

    HttpReqEx* Request();
    // Sends the request, and reads its body too when readBody is set. Nothing happens
    // when Request was never called.
    void Start(bool readBody);
    // WhenDone will not run for the request in flight.
    void Cancel();

private:
    void OnWorkerDone();
    static void RunSendAndRead(HttpReq* data, std::atomic<bool>& cancelled, const MutexProxy& mutex);
    static void RunSendOnly(HttpReq* data, std::atomic<bool>& cancelled, const MutexProxy& mutex);

    HttpReqEx* req = nullptr;
    AsyncWorker worker;
};

}  // namespace qvbase
