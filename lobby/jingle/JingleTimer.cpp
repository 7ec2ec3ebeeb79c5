/*
 * Pumps the thread's message queue from a time callback that sets itself again. After a bounded
 * batch a tick either arms the queue's idle wake and leaves no timer, or schedules its successor.
 * The callback is keyed by the object, so setting it replaces a pending one.
 */
#include "lobby/jingle/JingleTimer.h"
#include <chrono>
#include "kit/core/TimeCallback.h"
#include "sys/thread/Thread.h"

namespace lobby {

JingleTimer::JingleTimer()
    : JingleTimer([] {
          using namespace std::chrono;
          return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
      }) {}

JingleTimer::JingleTimer(Clock c) : clock(std::move(c)) {}

JingleTimer::~JingleTimer() {
    if (queue) queue->SetIdleWake(nullptr);  // no wake runs after this
    kit::KillTimeCallback(this);
}

void JingleTimer::Install() {
    queue = sys::ThreadManager::CurrentThread();
    if (queue) queue->SetIdleWake([this] { WakeFromIdle(); });
    lastTickStart = kit::msecs();
    kit::KillSetTimeCallback(kIntervalMs, [this] { Tick(); }, this);
}

void JingleTimer::Tick() {
    const kit::dword start = kit::msecs();
    lastTickStart = start;
    TickOnce();
    if (queue && queue->ArmIdleWake()) return;  // asleep until the next message
    const int spent = int(kit::msecs() - start);
    // The time spent is taken off the wait to keep starts 50 ms apart: 12 ms of work leaves 38,
    // and 50 or more gives 0.
    kit::KillSetTimeCallback(spent >= kIntervalMs ? 0 : kIntervalMs - spent, [this] { Tick(); }, this);
}

void JingleTimer::WakeFromIdle() {
    // Woken 1020 ms after the last tick, 1020 % 50 is 20 and the delay 30; it ranges from 1 to 50.
    const kit::dword sinceTick = kit::msecs() - lastTickStart;
    const int delay = kIntervalMs - int(sinceTick % kIntervalMs);
    kit::KillSetTimeCallback(delay, [this] { Tick(); }, this);
}

void JingleTimer::TickOnce() {
    sys::Thread* thread = sys::ThreadManager::CurrentThread();
    if (!thread) return;
    const double start = clock();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const bool more = thread->ProcessMessages(0);
        if (!more || clock() - start > kMaxTickMs) break;
    }
}

}  // namespace lobby
