#include "kit/core/TimeCallback.h"

#include <glib.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>
#include <vector>
#include <utility>

namespace kit {

namespace {

int64 SystemMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Entries are ordered by due time (64-bit, never wrapping) and then by the order they were set.
struct Key {
    int64 due;
    uint64 seq;
    bool operator<(const Key& b) const { return due != b.due ? due < b.due : seq < b.seq; }
};

using IdIndex = std::multimap<void*, Key>;

struct Entry {
    Callback cb;
    void* id;
    int period;              // > 0 for repeating callbacks
    IdIndex::iterator link;  // this entry in by_id, when it has an id
};

class Queue {
public:
    std::mutex lock;
    std::map<Key, Entry> entries;
    IdIndex by_id;  // keyed entries only
    uint64 next_seq = 0;

    std::function<dword()> fake_clock;
    int64 now = 0;           // the queue's 64-bit time line
    int64 last_system = 0;   // last system reading folded into `now`
    dword last_fake = 0;     // last fake reading folded into `now`

    std::thread::id gui_thread;  // no thread until InitGuiThread

    Queue() { last_system = SystemMs(); now = last_system; }

    // The thread named by InitGuiThread, or else the process's main thread.
    bool OnGuiThread() const {
        if (gui_thread != std::thread::id()) return gui_thread == std::this_thread::get_id();
        static thread_local const bool is_main = gettid() == getpid();
        return is_main;
    }

    // Advances the time line by what the current clock moved since its last reading.
    int64 Now() {
        if (fake_clock) {
            dword t = fake_clock();
            now += int32_t(t - last_fake);
            last_fake = t;
        } else {
            int64 t = SystemMs();
            now += t - last_system;
            last_system = t;
        }
        return now;
    }

    // Answers whether the loop must be woken: the entry is now the earliest and the caller is
    // not the GUI thread (whose loop looks at the queue again before it sleeps).
    bool Insert(int64 due, Callback cb, void* id, int period) {
        Key k{due, next_seq++};
        auto it = entries.emplace(k, Entry{std::move(cb), id, period, by_id.end()}).first;
        if (id) it->second.link = by_id.emplace(id, k);
        return it == entries.begin() && !OnGuiThread();
    }

    bool Set(int delay_ms, Callback cb, void* id) {
        int period = delay_ms < 0 ? (delay_ms == INT_MIN ? INT_MAX : -delay_ms) : 0;
        return Insert(Now() + (delay_ms < 0 ? period : delay_ms), std::move(cb), id, period);
    }


    // Removed callbacks go to `dead`, to be destroyed once the lock is released: destroying
    // what a callback captured may run code that uses the queue.
    void Kill(void* id, std::vector<Callback>& dead) {
        if (!id) return;
        auto [b, e] = by_id.equal_range(id);
        Erase(b, e, dead);
    }

    void KillRange(void* begin, void* end, std::vector<Callback>& dead) {
        if (!std::less<void*>()(begin, end)) return;
        Erase(by_id.lower_bound(begin), by_id.lower_bound(end), dead);
    }

    void Erase(IdIndex::iterator b, IdIndex::iterator e, std::vector<Callback>& dead) {
        for (auto it = b; it != e; ++it) {
            auto entry = entries.find(it->second);
            dead.push_back(std::move(entry->second.cb));
            entries.erase(entry);
        }
        by_id.erase(b, e);
    }
};

// Never destroyed: callbacks may be set while static objects are torn down.
Queue& Q() {
    static Queue* q = new Queue;
    return *q;
}

std::once_flag attach_once;

int holds = 0;  // GUI thread only

gboolean SourcePrepare(GSource*, gint* timeout) {
    int delay = holds ? -1 : GetTimeCallbackDelay();
    *timeout = delay;
    return delay == 0;
}

gboolean SourceCheck(GSource*) { return !holds && GetTimeCallbackDelay() == 0; }

gboolean SourceDispatch(GSource*, GSourceFunc, gpointer) {
    ProcessTimeCallbacks();
    return G_SOURCE_CONTINUE;
}

GSourceFuncs source_funcs = {SourcePrepare, SourceCheck, SourceDispatch, nullptr, nullptr, nullptr};

void WakeLoop(bool needed) {
    AttachTimeCallbacks();
    if (needed) g_main_context_wakeup(g_main_context_default());
}

}  // namespace

dword msecs() {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    return q.fake_clock ? q.fake_clock() : dword(SystemMs());
}

void SetTimeCallbackClock(std::function<dword()> clock) {
    Queue& q = Q();
    {
        std::lock_guard<std::mutex> g(q.lock);
        q.Now();  // fold in the old clock's progress
        std::swap(q.fake_clock, clock);  // the old one dies outside the lock
        if (q.fake_clock) q.last_fake = q.fake_clock();
        else q.last_system = SystemMs();
    }
    WakeLoop(true);
}

void InitGuiThread() {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    if (q.gui_thread == std::thread::id()) q.gui_thread = std::this_thread::get_id();
}

bool IsGuiThread() {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    return q.OnGuiThread();
}

void HoldTimeCallbacks() { ++holds; }

void ReleaseTimeCallbacks() {
    if (holds > 0 && --holds == 0) g_main_context_wakeup(g_main_context_default());
}

void AttachTimeCallbacks() {
    std::call_once(attach_once, [] {
        GSource* source = g_source_new(&source_funcs, sizeof(GSource));
        g_source_set_name(source, "kit time callbacks");
        // Modal loops run inside callbacks; their timers must keep running.
        g_source_set_can_recurse(source, TRUE);
        g_source_attach(source, g_main_context_default());
        g_source_unref(source);
    });
}

void SetTimeCallback(int delay_ms, Callback cb, void* id) {
    Queue& q = Q();
    bool wake;
    {
        std::lock_guard<std::mutex> g(q.lock);
        wake = q.Set(delay_ms, std::move(cb), id);
    }
    WakeLoop(wake);
}

void KillTimeCallback(void* id) {
    Queue& q = Q();
    std::vector<Callback> dead;
    std::lock_guard<std::mutex> g(q.lock);
    q.Kill(id, dead);
}

void KillTimeCallbacks(void* begin, void* end) {
    Queue& q = Q();
    std::vector<Callback> dead;
    std::lock_guard<std::mutex> g(q.lock);
    q.KillRange(begin, end, dead);
}

bool ExistsTimeCallback(void* id) {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    return id && q.by_id.count(id) > 0;
}

void KillSetTimeCallback(int delay_ms, Callback cb, void* id) {
    Queue& q = Q();
    std::vector<Callback> dead;
    bool wake;
    {
        std::lock_guard<std::mutex> g(q.lock);
        q.Kill(id, dead);
        wake = q.Set(delay_ms, std::move(cb), id);
    }
    WakeLoop(wake);
}

void PostCallback(Callback cb, void* id) { SetTimeCallback(0, std::move(cb), id); }

// Takes the next entry due at `now` and set before `round_end` out of the queue (a repeating
// one is set again for its next period). False when none is left.
bool TakeDue(Queue& q, int64 now, uint64 round_end, Callback& cb) {
    auto it = q.entries.begin();
    while (it != q.entries.end() && it->first.due <= now && it->first.seq >= round_end) ++it;
    if (it == q.entries.end() || it->first.due > now) return false;
    Entry& e = it->second;
    if (e.id) q.by_id.erase(e.link);
    if (e.period > 0) {
        cb = e.cb;
        q.Insert(now + e.period, std::move(e.cb), e.id, e.period);
    } else {
        cb = std::move(e.cb);
    }
    q.entries.erase(it);
    return true;
}

int ProcessTimeCallbacks() {
    Queue& q = Q();
    int ran = 0;
    std::unique_lock<std::mutex> g(q.lock);
    const int64 now = q.Now();
    const uint64 round_end = q.next_seq;  // entries set from here on wait for the next round
    for (Callback cb; TakeDue(q, now, round_end, cb);) {
        g.unlock();
        cb();
        cb.Clear();  // what it captured dies outside the lock
        ++ran;
        g.lock();
    }
    return ran;
}

int GetTimeCallbackDelay() {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    if (q.entries.empty()) return -1;
    int64 d = q.entries.begin()->first.due - q.Now();
    return d <= 0 ? 0 : d > INT_MAX ? INT_MAX : int(d);
}

int GetTimeCallbackCount() {
    Queue& q = Q();
    std::lock_guard<std::mutex> g(q.lock);
    return int(q.entries.size());
}

}  // namespace kit
