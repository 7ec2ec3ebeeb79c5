#include "base/threading/OrderedWriter.h"

#include <unistd.h>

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
OrderedWriter& OrderedWriter::Stores() {
    static std::mutex guard;
    static OrderedWriter* writer = nullptr;
    static pid_t process = 0;
    static auto* forsaken = new std::vector<OrderedWriter*>;
    std::lock_guard<std::mutex> hold(guard);
    if (!writer || process != ::getpid()) {
        if (writer) forsaken->push_back(writer);
        writer = new OrderedWriter;
        process = ::getpid();
    }
    return *writer;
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
