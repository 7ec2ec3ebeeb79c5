/*
 * Implements message queues that can be fed from any thread and are processed by their owner. Post
 * and PostDelayed store a message under lock_ and wake the waiter; Get moves due delayed messages
 * into the queue, returns the first or sleeps until the next is due; ProcessMessages passes each
 * to its handler. A registry of all Thread objects lets a dying handler clear its messages
 * everywhere. Where both locks are needed, the registry's is taken before a thread's lock_, and
 * payloads are deleted with neither held.
 */
#include "sys/thread/Thread.h"
#include <algorithm>
#include <condition_variable>
#include <set>
#include <utility>

namespace sys {

namespace {

// Every live thread object, so a dying handler can be cleared from all queues.
struct Registry {
    std::mutex lock;
    std::set<Thread*> threads;
};

Registry& GetRegistry() {
    static Registry* registry = new Registry;  // immortal: handlers die during exit too
    return *registry;
}

thread_local Thread* current = nullptr;
thread_local Thread* wrapped = nullptr;

// Wake-ups that arrive before a Wait merge into one. That is enough because Get looks at the whole
// queue again after each wake-up.
class CondWaiter : public Waiter {
public:
    void Wait(int cms) override {
        std::unique_lock<std::mutex> hold(lock);
        if (cms < 0)
            wake.wait(hold, [this] { return signalled; });
        else
            wake.wait_for(hold, std::chrono::milliseconds(cms), [this] { return signalled; });
        // Consumes the wake-up, or the next Wait would return at once.
        signalled = false;
    }
    void WakeUp() override {
        {
            std::lock_guard<std::mutex> hold(lock);
            signalled = true;
        }
        wake.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable wake;
    bool signalled = false;
};

bool Matches(const Message& m, MessageHandler* handler, uint32_t id) {
    return (!handler || m.phandler == handler) && (id == MQID_ANY || m.message_id == id);
}

}  // namespace

MessageHandler::~MessageHandler() {
    std::vector<Message> removed;
    {
        Registry& r = GetRegistry();
        std::lock_guard<std::mutex> hold(r.lock);
        for (Thread* t : r.threads) t->Clear(this, MQID_ANY, &removed);
    }
    // Deleted after the registry lock is released: a payload's destructor may destroy another
    // handler, which takes the same non-recursive lock.
    for (Message& m : removed) delete m.pdata;
}

Thread::Thread() : Thread(std::make_unique<CondWaiter>()) {}

Thread::Thread(std::unique_ptr<Waiter> waiter) : waiter_(std::move(waiter)) {
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> hold(r.lock);
    r.threads.insert(this);
}

Thread::~Thread() {
    // The order matters: first the thread ends, then the registry forgets this object so that no
    // handler reaches it, and last the leftover payloads are deleted outside the registry lock.
    Stop();
    {
        Registry& r = GetRegistry();
        std::lock_guard<std::mutex> hold(r.lock);
        r.threads.erase(this);
    }
    Clear(nullptr);
    if (current == this) current = nullptr;
}

bool Thread::Start() {
    // Still joinable means started and not yet joined, so a thread can be started again after Stop
    // has joined it.
    if (thread_.joinable()) return false;
    // Clears an earlier Quit, which would end the new Run at once.
    quitting_ = false;
    thread_ = std::thread([this] {
        ThreadManager::SetCurrent(this);
        Run();
        ThreadManager::SetCurrent(nullptr);
    });
    return true;
}

void Thread::Quit() {
    // Set before the wake-up, so the woken thread finds it.
    quitting_ = true;
    waiter_->WakeUp();
}

void Thread::Stop() {
    if (!thread_.joinable()) return;
    // A thread cannot join itself. Called from one of its own handlers, Stop only asks for the end
    // and leaves the join to a later Stop from another thread, such as the destructor's.
    if (thread_.get_id() == std::this_thread::get_id()) {
        Quit();
        return;
    }
    Quit();
    thread_.join();
}

bool Thread::IsCurrent() const {
    return current == this;
}

void Thread::Run() {
    while (!IsQuitting()) ProcessMessages(kForever);
}

void Thread::Post(MessageHandler* handler, uint32_t id, MessageData* data) {
    bool idle;
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(Message{handler, id, data});
        // Taken and cleared under lock_, so of several posters just one calls the idle wake.
        idle = std::exchange(idleWakeArmed_, false);
    }
    Posted(idle);
}

void Thread::Posted(bool callIdleWake) {
    waiter_->WakeUp();
    if (!callIdleWake) return;
    // Held during the call so that SetIdleWake has to wait for it. The wake itself must therefore
    // not call SetIdleWake, which would lock this mutex a second time.
    std::lock_guard<std::mutex> hold(idleWakeLock_);
    if (idleWake_) idleWake_();
}

void Thread::SetIdleWake(std::function<void()> wake) {
    // Noted before the function is moved away.
    const bool cleared = !wake;
    // Declared outside the block so that the old function is destroyed after the lock is released.
    std::function<void()> old;
    {
        std::lock_guard<std::mutex> hold(idleWakeLock_);
        old = std::exchange(idleWake_, std::move(wake));
    }
    if (!cleared) return;
    std::lock_guard<std::mutex> hold(lock_);
    idleWakeArmed_ = false;
}

bool Thread::ArmIdleWake() {
    std::lock_guard<std::mutex> hold(lock_);
    // Test and arming share one lock: a message posted before is seen here, and one posted after
    // finds the flag set and calls the wake.
    idleWakeArmed_ = queue_.empty() && delayed_.empty();
    return idleWakeArmed_;
}

void Thread::PostDelayed(int cmsDelay, MessageHandler* handler, uint32_t id, MessageData* data) {
    if (cmsDelay <= 0) {
        Post(handler, id, data);
        return;
    }
    bool idle;
    {
        std::lock_guard<std::mutex> hold(lock_);
        auto due = Clock::now() + std::chrono::milliseconds(cmsDelay);
        delayed_.push_back(Delayed{due, seq_++, Message{handler, id, data}});
        std::push_heap(delayed_.begin(), delayed_.end(), [](const Delayed& a, const Delayed& b) {
            // The standard heap puts the largest element in front, so "greater" here means later
            // and the earliest comes first. With equal due times the lower seq wins: 4 runs before
            // 5.
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        });
        idle = std::exchange(idleWakeArmed_, false);
    }
    Posted(idle);
}

void Thread::Clear(MessageHandler* handler, uint32_t id, std::vector<Message>* removed) {
    std::vector<Message> taken;
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Stable, so the messages that stay keep the order in which they were posted.
        auto keep = std::stable_partition(queue_.begin(), queue_.end(),
                                          [&](const Message& m) { return !Matches(m, handler, id); });
        taken.insert(taken.end(), keep, queue_.end());
        queue_.erase(keep, queue_.end());
        std::vector<Delayed> rest;
        for (Delayed& d : delayed_) {
            if (Matches(d.msg, handler, id))
                taken.push_back(d.msg);
            else
                rest.push_back(d);
        }
        // Taking elements out breaks the heap order, so it is rebuilt, but only if something was
        // removed.
        if (rest.size() != delayed_.size()) {
            delayed_.swap(rest);
            std::make_heap(delayed_.begin(), delayed_.end(), [](const Delayed& a, const Delayed& b) {
                return a.due != b.due ? a.due > b.due : a.seq > b.seq;
            });
        }
    }
    if (removed) {
        removed->insert(removed->end(), taken.begin(), taken.end());
        return;
    }
    // Done without lock_, since a payload's destructor may post to or clear this same queue.
    for (Message& m : taken) delete m.pdata;
}

size_t Thread::size() const {
    std::lock_guard<std::mutex> hold(lock_);
    return queue_.size() + delayed_.size();
}

void Thread::MoveDueMessages(Clock::time_point now) {
    auto later = [](const Delayed& a, const Delayed& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    };
    while (!delayed_.empty() && delayed_.front().due <= now) {
        std::pop_heap(delayed_.begin(), delayed_.end(), later);
        // Due messages line up behind those already queued, so a delayed message does not overtake
        // one that was posted and still waits.
        queue_.push_back(delayed_.back().msg);
        delayed_.pop_back();
    }
}

int Thread::DelayToNext() const {
    std::lock_guard<std::mutex> hold(lock_);
    if (!queue_.empty()) return 0;
    if (delayed_.empty()) return kForever;
    // Rounded up so that a sleeper does not wake too early: 0.3 ms left gives 1. An overdue
    // message gives 0, not a negative number that would read as kForever.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(delayed_.front().due - Clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

bool Thread::Get(Message* msg, int cmsWait) {
    const auto start = Clock::now();
    for (;;) {
        int toNext = kForever;
        {
            std::lock_guard<std::mutex> hold(lock_);
            const auto now = Clock::now();
            MoveDueMessages(now);
            if (!queue_.empty()) {
                *msg = queue_.front();
                queue_.pop_front();
                return true;
            }
            if (!delayed_.empty()) {
                auto left = std::chrono::ceil<std::chrono::milliseconds>(delayed_.front().due - now);
                toNext = static_cast<int>(std::max<int64_t>(1, left.count()));
            }
        }
        // Tested only after the queue, so messages already due are still handed out after Quit,
        // while delayed ones not yet due stay behind.
        if (IsQuitting() || cmsWait == 0) return false;
        int wait = toNext;
        if (cmsWait != kForever) {
            auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            int left = cmsWait - static_cast<int>(spent.count());
            if (left <= 0) return false;
            // Sleeps for the shorter of the two limits: with cmsWait 100, 30 ms spent and the next
            // message due in 50, left is 70 and the wait is 50.
            wait = wait == kForever ? left : std::min(wait, left);
        }
        waiter_->Wait(wait);
    }
}

void Thread::Dispatch(Message* msg) {
    if (msg->phandler) msg->phandler->OnMessage(msg);
}

bool Thread::ProcessMessages(int cms) {
    const auto start = Clock::now();
    bool any = false;
    for (;;) {
        int wait = cms;
        if (cms != kForever) {
            auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            wait = std::max(0, cms - static_cast<int>(spent.count()));
        }
        Message msg;
        if (!Get(&msg, wait)) return any;
        Dispatch(&msg);
        any = true;
        if (cms != kForever) {
            auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            // With cms 0 this holds after the first message, so just one is dispatched. A running
            // handler is not interrupted: with cms 50 and a handler that takes 80 ms, the call
            // returns after 80.
            if (spent.count() >= cms) return any;
        }
    }
}

Thread* ThreadManager::CurrentThread() {
    return current;
}

void ThreadManager::SetCurrent(Thread* thread) {
    current = thread;
}

Thread* ThreadManager::WrapCurrentThread() {
    // A thread that already has an object, started or wrapped, keeps it.
    if (!current) {
        wrapped = new Thread;
        current = wrapped;
    }
    return current;
}

void ThreadManager::UnwrapCurrentThread() {
    // Works on the calling thread's own variables, so it has to run on the thread that was
    // wrapped. Without a wrapped object it does nothing.
    if (wrapped && current == wrapped) current = nullptr;
    delete wrapped;
    wrapped = nullptr;
}

}  // namespace sys
