// The event loop over the GLib main loop, nested loops and deferred deletes.
#include <algorithm>
#include "kit/ctrl/Ctrl.h"
#include "kit/ctrl/CtrlInternal.h"
#include "kit/host/Host.h"

namespace kit {

namespace {
struct Loop {
    bool ended = false;
};
std::vector<Loop*>& Loops() {
    static std::vector<Loop*> loops;
    return loops;
}
std::vector<Ctrl*>& DeleteQueue() {
    static std::vector<Ctrl*> q;
    return q;
}
bool delete_scheduled = false;
}  // namespace

void internal::ForgetCtrl(Ctrl* c) {
    auto& q = DeleteQueue();
    q.erase(std::remove(q.begin(), q.end(), c), q.end());
}

void internal::ScheduleDeferredDeletes() {
    if (delete_scheduled) return;
    delete_scheduled = true;
    host::PostIdle([] { Ctrl::ProcessEvents(); });
}

int& internal::LoopDepth() {
    static int depth = 0;
    return depth;
}

void Ctrl::DeleteLater() {
    if (delete_pending) return;
    delete_pending = true;
    Hide();
    Disable();
    if (capture_ctrl == this) capture_ctrl = nullptr;
    DeleteQueue().push_back(this);
    internal::ScheduleDeferredDeletes();
}

void Ctrl::ProcessDeferredDeletes() {
    delete_scheduled = false;
    while (!DeleteQueue().empty()) {
        Ctrl* c = DeleteQueue().front();
        DeleteQueue().erase(DeleteQueue().begin());
        delete c;  // its destructor drops any later queue entry of its own
    }
}

void internal::RunLoop(Ctrl* until, const bool* stop) {
    Loop loop;
    Loops().push_back(&loop);
    ++LoopDepth();
    Ctrl::Ref u(until);
    for (;;) {
        Ctrl::ProcessDeferredDeletes();
        if (loop.ended || (stop && *stop)) break;
        if (until ? !u || !u->IsOpen() : TopCtrls().empty()) break;
        host::Iterate(true);
    }
    --LoopDepth();
    Loops().erase(std::find(Loops().begin(), Loops().end(), &loop));
}

void Ctrl::EventLoop(Ctrl* until) { internal::RunLoop(until, nullptr); }

bool Ctrl::ProcessEvents() {
    bool any = false;
    for (int i = 0; i < 10000 && host::Iterate(false); ++i) any = true;
    if (!DeleteQueue().empty()) any = true;
    ProcessDeferredDeletes();
    return any;
}

void Ctrl::EndLoop() {
    if (!Loops().empty()) Loops().back()->ended = true;
    host::Wakeup();
}

}  // namespace kit
