#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "kit/native/MessageWire.h"
#include "kit/native/WindowMessage.h"

namespace kit {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPostTimeoutMs = 10000;
constexpr int kProbeTimeoutMs = 500;
constexpr auto kIdleLife = std::chrono::seconds(3);

struct OutRecord {
    std::string path;  // the target's endpoint when the record was queued
    wire::Header header;
    std::string payload;
    Clock::time_point deadline;  // set when queued: the whole send fits before it
    std::function<void(bool, LRESULT)> done;
};

// Connects before the deadline: a receiver whose backlog is full holds a blocking connect,
// which the send time-out bounds.
int ConnectTo(const std::string& path, Clock::time_point deadline) {
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0) return -1;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    timeval tv{time_t(left / 1000000), suseconds_t(left % 1000000)};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int r = poll(&p, 1, int(left));
        if (r > 0) return (p.revents & events) != 0 || (p.revents & (POLLHUP | POLLERR)) != 0;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool WriteAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    size_t off = 0;
    while (off < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, deadline)) return false;
        ssize_t n = send(fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        off += size_t(n);
    }
    return true;
}

// Everything queued for one target window, sent in order by one thread of its own.
class TargetQueue {
public:
    explicit TargetQueue(Hwnd target) : target(target) {}
    ~TargetQueue() {
        if (fd >= 0) close(fd);
    }

    Hwnd target;
    std::deque<OutRecord> records;  // guarded by the registry's mutex
    bool running = false;

    // Sends one record; answers whether the receiver took it (and acknowledged a copy-data,
    // whose answer goes to result).
    bool Send(const OutRecord& r, LRESULT& result) {
        std::string bytes = wire::Encode(r.header, r.payload);
        if (r.path != path) Reset();
        path = r.path;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (fd < 0) fd = ConnectTo(path, r.deadline);
            if (fd < 0) return false;
            if (WriteAll(fd, bytes, r.deadline)) break;
            Reset();  // the receiver may have gone and come back: reconnect once
            if (attempt == 1) return false;
        }
        return r.header.kind != wire::Kind::CopyData || AwaitAck(r.header.seq, r.deadline, result);
    }

private:
    int fd = -1;
    std::string path;  // what fd is connected to
    std::string acks;

    void Reset() {
        if (fd >= 0) close(fd);
        fd = -1;
        acks.clear();
    }

    bool AwaitAck(std::uint64_t seq, Clock::time_point deadline, LRESULT& result) {
        wire::Record rec;
        for (;;) {
            wire::ParseResult pr = wire::TakeRecord(acks, rec);
            if (pr == wire::ParseResult::Malformed) { Reset(); return false; }
            if (pr == wire::ParseResult::Record) {
                if (rec.header.kind == wire::Kind::Ack && rec.header.seq == seq) {
                    result = LRESULT(rec.header.lparam);
                    return true;
                }
                continue;  // a late answer to an earlier record
            }
            if (!WaitFor(fd, POLLIN, deadline)) return false;
            char chunk[4096];
            ssize_t n = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) { Reset(); return false; }
            acks.append(chunk, size_t(n));
        }
    }
};

// Process-wide and never destroyed: sender threads may outlive static destruction.
class Senders {
public:
    static Senders& Get() {
        static Senders* s = new Senders;
        return *s;
    }

    bool Queue(Hwnd target, OutRecord record) {
        std::string folder = MessageFolder();
        if (folder.empty()) return false;
        std::string path = wire::EndpointPath(folder, target);
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
        std::lock_guard lock(mutex);
        auto& q = queues[target];
        if (!q) q = std::make_shared<TargetQueue>(target);
        record.path = std::move(path);
        record.header.seq = ++next_seq;
        q->records.push_back(std::move(record));
        ++pending;
        if (!q->running) {
            q->running = true;
            std::thread([this, q] { Run(q); }).detach();
        } else {
            wake.notify_all();
        }
        return true;
    }

    void Flush(int timeout_ms) {
        std::unique_lock lock(mutex);
        idle.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return pending == 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::map<Hwnd, std::shared_ptr<TargetQueue>> queues;
    std::uint64_t next_seq = 0;
    int pending = 0;

    void Run(std::shared_ptr<TargetQueue> q) {
        std::unique_lock lock(mutex);
        for (;;) {
            if (q->records.empty()) {
                wake.wait_for(lock, kIdleLife, [&] { return !q->records.empty(); });
                if (q->records.empty()) {
                    q->running = false;
                    if (queues[q->target] == q) queues.erase(q->target);
                    return;
                }
            }
            OutRecord r = std::move(q->records.front());
            q->records.pop_front();
            lock.unlock();
            LRESULT result = 0;
            bool ok = q->Send(r, result);
            if (r.done) r.done(ok, result);
            lock.lock();
            if (--pending == 0) idle.notify_all();
        }
    }
};

}  // namespace

bool PostMessage(Hwnd target, UINT message, WPARAM wParam, LPARAM lParam) {
    OutRecord r;
    r.header.kind = wire::Kind::Post;
    r.header.message = message;
    r.header.wparam = wParam;
    r.header.lparam = lParam;
    r.deadline = Clock::now() + std::chrono::milliseconds(kPostTimeoutMs);
    return Senders::Get().Queue(target, std::move(r));
}

bool SendCopyData(Hwnd target, WPARAM code, std::uintptr_t dwData, std::string_view bytes, int timeout_ms,
                  std::function<void(bool, LRESULT)> done) {
    if (bytes.size() > wire::kMaxPayloadBytes) return false;
    OutRecord r;
    r.header.kind = wire::Kind::CopyData;
    r.header.message = WM_COPYDATA;
    r.header.wparam = code;
    r.header.dwdata = dwData;
    r.payload.assign(bytes);
    r.deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    r.done = std::move(done);
    return Senders::Get().Queue(target, std::move(r));
}

bool SendCopyDataWait(Hwnd target, WPARAM code, std::uintptr_t dwData, std::string_view bytes, int timeout_ms,
                      LRESULT* result) {
    struct Outcome {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool delivered = false;
        LRESULT result = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    bool queued = SendCopyData(target, code, dwData, bytes, timeout_ms, [outcome](bool delivered, LRESULT r) {
        std::lock_guard lock(outcome->mutex);
        outcome->finished = true;
        outcome->delivered = delivered;
        outcome->result = r;
        outcome->done.notify_all();
    });
    if (!queued) return false;
    std::unique_lock lock(outcome->mutex);
    outcome->done.wait_until(lock, deadline, [&] { return outcome->finished; });
    if (!outcome->finished || !outcome->delivered) return false;
    if (result) *result = outcome->result;
    return true;
}

bool HasMessageEndpoint(Hwnd target) {
    std::string folder = MessageFolder();
    if (folder.empty()) return false;
    int fd = ConnectTo(wire::EndpointPath(folder, target), Clock::now() + std::chrono::milliseconds(kProbeTimeoutMs));
    if (fd < 0) return false;
    close(fd);
    return true;
}

void FlushMessages(int timeout_ms) { Senders::Get().Flush(timeout_ms); }

}  // namespace kit
