#include "base/threading/AsyncWorker.h"
#include <exception>
#include <mutex>
#include <thread>
#include "sys/log/Logging.h"
#include "kit/core/TimeCallback.h"

namespace qvbase {

namespace {

std::mutex defaultLock;
kit::Callback1<kit::Callback>& DefaultRunner() {
    static auto* runner = new kit::Callback1<kit::Callback>;  // immortal
    return *runner;
}

}  // namespace

AsyncWorker::AsyncWorker() {
    std::lock_guard<std::mutex> hold(defaultLock);
    runner = DefaultRunner();
    if (!runner) runner = [](kit::Callback cb) { std::thread([cb] { cb(); }).detach(); };
}

void AsyncWorker::SetDefaultRunner(kit::Callback1<kit::Callback> r) {
    std::lock_guard<std::mutex> hold(defaultLock);
    DefaultRunner() = std::move(r);
}

AsyncWorker::~AsyncWorker() {
    Stop();
}

bool AsyncWorker::Stop() {
    bool taken = true;
    {
        MutexProxy::ScopedLock hold(mutex);
        if (current) {
            taken = current->HasTakenData();
            current->Detach();
            current = nullptr;
        }
        kit::KillTimeCallback(this);
    }
    return taken;
}

void AsyncWorker::PostCompletion() {
    kit::SetTimeCallback(1, [this] { OnActorDone(); }, this);
}

void AsyncWorker::OnActorDone() {
    { MutexProxy::ScopedLock hold(mutex); }
    kit::Callback done = WhenDone;  // its owner may go while it runs
    done();
}

void RunJobSafely(const kit::Callback& job) {
    try {
        job();
    } catch (const std::exception& e) {
        LOG(LS_ERROR) << "worker job failed: " << e.what();
    } catch (...) {
        LOG(LS_ERROR) << "worker job failed with an unknown exception";
    }
}

}  // namespace qvbase
