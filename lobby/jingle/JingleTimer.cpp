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
    kit::KillTimeCallback(this);
}

void JingleTimer::Install() {
    kit::KillSetTimeCallback(-kIntervalMs, [this] { TickOnce(); }, this);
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
