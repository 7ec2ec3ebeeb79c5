#pragma once
// Runs write jobs one after another, in the order they were queued, on one thread of its own,
// and hands each job's result to the GUI thread. Jobs touch only what they carry: no kit object
// and no setting (those belong to the GUI thread).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qvbase {

class OrderedWriter {
public:
    // Runs on the writer's thread; true when what it wrote is committed.
    using Job = std::function<bool()>;
    // Runs on the GUI thread with the job's result.
    using Done = std::function<void(bool)>;

    OrderedWriter();
    // Runs every job still queued, then ends the thread.
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // The process's writer for the user's stores (never destroyed: quit and logout Flush it).
    // GUI thread, or a job on the writer.
    static OrderedWriter& Stores();

    // Queues job after every job queued before it. done, when given, is posted to the GUI thread
    // under the key owner once the job has run (KillTimeCallback(owner) drops it).
    void Queue(Job job, Done done = {}, void* owner = nullptr);
    // Blocks until every job queued before the call has run and its completion is posted. On the
    // writer's own thread (a job that flushes) it returns at once.
    void Flush();
    // Queues job and waits for it: its result, for a write that must be on disk before going on.
    bool Run(Job job);
    bool IsWriterThread() const { return std::this_thread::get_id() == thread.get_id(); }

private:
    struct Entry {
        Job job;
        Done done;
        void* owner;
    };
    void Loop();

    std::mutex lock;
    std::condition_variable wake;      // a job queued, or the end
    std::condition_variable finished;  // a job has run
    std::deque<Entry> queue;
    std::uint64_t queued = 0;  // jobs ever queued
    std::uint64_t ran = 0;     // jobs ever run, in order
    bool ending = false;
    std::thread thread;
};

}  // namespace qvbase
