#pragma once
// Test helper: runs a thread's message queue until a condition holds.

#include <chrono>
#include <functional>

#include "sys/thread/Thread.h"

namespace sys::test {

// Processes thread's messages until done() holds; false when it still does not after limit.
inline bool PumpUntil(Thread& thread, const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        thread.ProcessMessages(100);
    }
    return true;
}

}  // namespace sys::test
