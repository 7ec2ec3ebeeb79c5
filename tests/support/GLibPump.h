#pragma once
// The one way tests run the GLib default main loop (the kit's event loop, endpoints, timers):
// until a condition holds, always with an upper bound. Users link GLib.

#include <glib.h>

#include <chrono>
#include <functional>

namespace testsupport {

// Runs the default main context until cond holds or limit passes; answers cond. A ticking
// source keeps a blocking pass from waiting past the limit; between passes, afterPass runs
// (the kit's deferred deletions, say).
inline bool RunLoopUntil(const std::function<bool()>& cond,
                         std::chrono::milliseconds limit = std::chrono::seconds(10),
                         const std::function<void()>& afterPass = {}) {
    auto end = std::chrono::steady_clock::now() + limit;
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool ok = cond();
    while (!ok && std::chrono::steady_clock::now() < end) {
        g_main_context_iteration(nullptr, TRUE);
        if (afterPass) afterPass();
        ok = cond();
    }
    g_source_remove(tick);
    return ok;
}

// Runs a number of loop passes (each waits 10 ms at most), so that events in flight, those the
// X server sends back included, arrive and are handled.
inline void RunLoopPasses(int passes, const std::function<void()>& afterPass = {}) {
    int n = 0;
    RunLoopUntil([&] { return ++n > passes; }, std::chrono::seconds(10), afterPass);
}

}  // namespace testsupport
