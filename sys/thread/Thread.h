#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "sys/thread/Message.h"

namespace sys {

inline constexpr int kForever = -1;

// Blocks a thread until woken or a time-out passes. WakeUp may come from any thread and
// is remembered, so a wake-up that arrives before Wait is never lost.
class Waiter {
public:
    virtual ~Waiter() = default;
    virtual void Wait(int cms) = 0;  // cms < 0 waits until woken
    virtual void WakeUp() = 0;
};

// A thread with a message queue. Messages run in the order posted; delayed messages run
// when due, in order of their due time and then of posting. The queue can be fed and
// cleared from any thread and is processed on the thread that owns it: the started
// thread, or the thread that wrapped it (ThreadManager::WrapCurrentThread).
class Thread {
public:
    Thread();
    explicit Thread(std::unique_ptr<Waiter> waiter);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }

    bool Start();  // runs Run() on a new thread; false when already started
    void Quit();   // asks Run to return; callable from any thread
    bool IsQuitting() const { return quitting_.load(); }
    void Stop();   // Quit, then wait for the thread to end
    bool IsCurrent() const;

    void Post(MessageHandler* handler, uint32_t id = 0, MessageData* data = nullptr);
    void PostDelayed(int cmsDelay, MessageHandler* handler, uint32_t id = 0,
                     MessageData* data = nullptr);
    // Removes pending messages of a handler (every handler when null) with an id
    // (every id with MQID_ANY). Removed payloads go to `removed`, or are deleted.
    void Clear(MessageHandler* handler, uint32_t id = MQID_ANY,
               std::vector<Message>* removed = nullptr);
    size_t size() const;  // pending messages, delayed ones included

    // Takes the next due message, waiting up to cmsWait ms (kForever: until one is due
    // or the thread quits). False when none came.
    bool Get(Message* msg, int cmsWait);
    void Dispatch(Message* msg);
    // Dispatches messages for up to cms ms (kForever: until Quit). With 0 it dispatches
    // at most one. True when at least one message was dispatched.
    bool ProcessMessages(int cms);

    Waiter& GetWaiter() { return *waiter_; }

    // For an owner that polls the queue (a timer on a GUI thread) and wants to sleep while it
    // is empty. ArmIdleWake answers whether nothing is pending (delayed messages included); when
    // so, the next Post or PostDelayed calls the idle wake once, on the posting thread. Once
    // SetIdleWake(nullptr) returns, no call of the old wake runs or follows.
    void SetIdleWake(std::function<void()> wake);
    bool ArmIdleWake();

protected:
    virtual void Run();
    // Milliseconds until the next delayed message is due; kForever when none is pending.
    int DelayToNext() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Delayed {
        Clock::time_point due;
        uint64_t seq;
        Message msg;
    };
    void MoveDueMessages(Clock::time_point now);  // with lock_ held
    void Posted(bool callIdleWake);

    std::unique_ptr<Waiter> waiter_;
    mutable std::mutex lock_;
    std::deque<Message> queue_;
    std::vector<Delayed> delayed_;  // heap, earliest first
    uint64_t seq_ = 0;
    bool idleWakeArmed_ = false;  // guarded by lock_
    std::mutex idleWakeLock_;     // held while the idle wake is set or runs
    std::function<void()> idleWake_;
    std::atomic<bool> quitting_{false};
    std::thread thread_;
    std::string name_;
};

class ThreadManager {
public:
    // The Thread object of the calling thread, or null.
    static Thread* CurrentThread();
    static void SetCurrent(Thread* thread);
    // Gives the calling thread a Thread object (not started; its owner processes its
    // queue) unless it has one. Returns the calling thread's object.
    static Thread* WrapCurrentThread();
    // Deletes the object made by WrapCurrentThread.
    static void UnwrapCurrentThread();
};

}  // namespace sys
