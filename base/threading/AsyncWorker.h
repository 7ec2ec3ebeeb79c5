#pragma once
#include <atomic>
#include "base/threading/MutexProxy.h"
#include "kit/core/Callback.h"

namespace qvbase {

// Runs one blocking job at a time on a thread of its own and reports its end on the GUI
// thread (WhenDone, through a 1 ms time callback keyed by the worker). The job and the
// worker share one lock, so either may disappear first.
class AsyncWorker {
public:
    kit::Callback WhenDone;
    // Starts a callback on some thread; by default a new detached thread.
    kit::Callback1<kit::Callback> runner;

    class ActorBase {
    public:
        virtual ~ActorBase() = default;
        virtual void Detach() = 0;
        virtual void Start() = 0;
        // Whether the job's thread has taken its data (asked under the lock).
        virtual bool HasTakenData() const = 0;
        kit::Callback extra;  // run by the job thread right after posting the completion
    };

    template <class T>
    using Job = kit::Callback3<T*, std::atomic<bool>&, const MutexProxy&>;

    template <class T>
    class Actor2 : public ActorBase {
    public:
        Actor2(Job<T> j, T* d, const MutexProxy& share, AsyncWorker* o)
            : data(d), mutex(share), owner(o), job(std::move(j)) {}
        void Detach() override {
            data = nullptr;
            cancelled = true;
            owner = nullptr;
        }
        void Start() override;
        bool HasTakenData() const override { return taken; }
        void Run();

    private:
        T* data;
        std::atomic<bool> cancelled{false};
        MutexProxy mutex;
        AsyncWorker* owner;
        Job<T> job;
        bool taken = false;
    };

    AsyncWorker();
    ~AsyncWorker();

    // The runner new workers start with; an empty one restores a new detached thread per job.
    static void SetDefaultRunner(kit::Callback1<kit::Callback> runner);
    AsyncWorker(const AsyncWorker&) = delete;
    AsyncWorker& operator=(const AsyncWorker&) = delete;

    // Replaces any running job with this one.
    template <class T>
    void Start(Job<T> job, T* data) {
        Stop();
        auto* actor = new Actor2<T>(std::move(job), data, mutex, this);
        current = actor;
        actor->Start();
    }
    // Abandons the running job and a pending completion. Answers whether the abandoned
    // job had already taken its data (true too when no job ran): when it had not, the
    // data will never be touched by it.
    bool Stop();
    MutexProxy& GetMutex() { return mutex; }
    void OnActorDone();

private:
    void PostCompletion();

    MutexProxy mutex;
    ActorBase* current = nullptr;

    template <class T>
    friend class Actor2;
};

template <class T>
void AsyncWorker::Actor2<T>::Start() {
    if (owner) owner->runner([this] { Run(); });
}

template <class T>
void AsyncWorker::Actor2<T>::Run() {
    T* d;
    {
        MutexProxy::ScopedLock hold(mutex);
        d = data;
        taken = true;
    }
    RunJobSafely([&] { job(d, cancelled, mutex); });
    {
        MutexProxy::ScopedLock hold(mutex);
        if (owner) {
            owner->current = nullptr;
            owner->PostCompletion();
        }
        extra();
    }
    delete this;
}

// Runs a job; an exception that leaves it is logged and stops there.
void RunJobSafely(const kit::Callback& job);

}  // namespace qvbase
