#include "base/threading/OrderedWriter.h"

#include <unistd.h>

#include <atomic>
#include <utility>
#include <vector>

#include "base/threading/AsyncWorker.h"
#include "kit/core/TimeCallback.h"

namespace qvbase {

OrderedWriter::OrderedWriter() : thread([this] { Loop(); }) {}

OrderedWriter::~OrderedWriter() {
    {
        std::lock_guard<std::mutex> hold(lock);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

// Immortal: the thread outlives every static. A forked child has no copy of the thread, so it
// makes a writer of its own and leaves its parent's untouched.
// No lock here: a child forked while the writer held one would wait on it for ever. The first
// call of a process comes from its GUI thread, before there is a writer thread to race with.
OrderedWriter& OrderedWriter::Stores() {
    static std::atomic<OrderedWriter*> writer{nullptr};
    static std::atomic<pid_t> process{0};
    static auto* forsaken = new std::vector<OrderedWriter*>;
    OrderedWriter* current = writer.load();
    if (current && process.load() == ::getpid()) return *current;
    if (current) forsaken->push_back(current);
    current = new OrderedWriter;
    process = ::getpid();
    writer = current;
    return *current;
}

void OrderedWriter::Queue(Job job, Done done, void* owner) {
    {
        std::lock_guard<std::mutex> hold(lock);
        queue.push_back(Entry{std::move(job), std::move(done), owner});
        ++queued;
    }
    wake.notify_one();
}

void OrderedWriter::Flush() {
    if (IsWriterThread()) return;
    std::unique_lock<std::mutex> hold(lock);
    std::uint64_t target = queued;
    finished.wait(hold, [&] { return ran >= target; });
}

bool OrderedWriter::Run(Job job) {
    bool result = false;
    if (IsWriterThread()) return job();
    Queue([&result, &job] { return result = job(); });
    Flush();
    return result;
}

void OrderedWriter::Loop() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
        wake.wait(hold, [&] { return ending || !queue.empty(); });
        if (queue.empty()) return;  // ending with nothing left
        Entry entry = std::move(queue.front());
        queue.pop_front();
        hold.unlock();
        bool ok = false;
        RunJobSafely([&] { ok = entry.job(); });
        if (entry.done) kit::PostCallback([done = std::move(entry.done), ok] { done(ok); }, entry.owner);
        hold.lock();
        ++ran;
        finished.notify_all();
    }
}

}  // namespace qvbase
