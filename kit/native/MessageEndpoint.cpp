/*
 * Receives window messages from other processes over a Unix stream socket and hands them to a
 * handler on the GLib main loop. Opening claims a socket path derived from the window handle;
 * accepted connections then collect bytes until whole records can be cut off, checked against the
 * link table and delivered. Copy-data records are answered with an acknowledgement, queued when
 * the socket is full, while posted messages get no answer. The handler may close the endpoint or
 * run a nested loop, so state is held through a shared pointer and connections are looked up by
 * descriptor.
 */
#include <glib-unix.h>
#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "kit/native/MessageWire.h"
#include "kit/native/WarningRate.h"
#include "kit/native/WindowMessage.h"
#include "sys/log/Logging.h"

namespace kit {

namespace {

// The path must leave room for its terminating zero: sun_path has 108 bytes on Linux, so 107
// characters fit and 108 are refused rather than cut short.
bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsSameUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, not the peer's own data. A failed query counts as a
    // different user.
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// True when something accepts connections at the path.
bool SomeoneListens(const std::string& path) {
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // A full backlog (EAGAIN) still means a live owner.
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 || errno == EAGAIN;
    close(fd);
    return ok;
}

std::string Hex(std::uint64_t v) {
    // The longest text is "0x", 16 digits and the terminating zero, 19 bytes in all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

// Must be owned by a shared_ptr, since OnReadable takes a strong reference to itself and the
// partial-record timer a weak one.
struct MessageEndpoint::Impl : std::enable_shared_from_this<MessageEndpoint::Impl> {
    struct Connection {
        int fd = -1;
        guint source = 0;      // readable
        guint out_source = 0;  // writable, while acknowledgements wait
        guint partial_timer = 0;
        std::string buffer;    // the start of an unfinished record
        std::string out;       // acknowledgements not yet written
        std::uint64_t last_active = 0;
    };

    std::string path;
    const LinkTable* table = nullptr;
    unsigned side = 0;
    Handler handler;
    EndpointLimits limits;
    int listen_fd = -1;
    guint listen_source = 0;
    bool closed = false;
    std::map<int, std::unique_ptr<Connection>> connections;
    // Kept equal to the sum of the buffer sizes: OnReadable adds what it appends and subtracts
    // what TakeRecord removes, and Drop subtracts what is left.
    std::size_t buffered = 0;       // bytes in every connection's buffer
    std::uint64_t activity = 0;     // a counter that orders the connections' last activity
    // A peer causes a warning with each record it sends: they are written at a bounded rate.
    mutable std::optional<WarningRate> warnings;

    ~Impl() { Close(); }

    void Close() {
        // Both the endpoint's destructor and this object's own come here, so a second call must do
        // nothing.
        if (closed) return;
        closed = true;
        // Sources go before their descriptors are closed, or GLib could poll a number that is
        // closed or already reused.
        if (listen_source) g_source_remove(listen_source);
        if (listen_fd >= 0) close(listen_fd);
        while (!connections.empty()) Drop(connections.begin()->first);
        unlink(path.c_str());
        if (warnings) warnings->Flush();
    }

    // The single place where a connection ends: it removes the remaining sources, settles the
    // buffered total and closes the descriptor. A descriptor no longer in the map is ignored, so
    // callers need not check first.
    void Drop(int fd) {
        auto it = connections.find(fd);
        if (it == connections.end()) return;
        Connection& c = *it->second;
        if (c.source) g_source_remove(c.source);
        if (c.out_source) g_source_remove(c.out_source);
        if (c.partial_timer) g_source_remove(c.partial_timer);
        buffered -= c.buffer.size();
        close(fd);
        connections.erase(it);
    }

    // Drops the connection from inside its own readable source, which GLib then removes.
    gboolean DropFromRead(int fd) {
        auto it = connections.find(fd);
        // Clearing the id makes Drop leave this source alone; the returned G_SOURCE_REMOVE ends
        // it.
        if (it != connections.end()) it->second->source = 0;
        Drop(fd);
        return G_SOURCE_REMOVE;
    }

    // Scans for the smallest last_active. Each accept and each accepted read takes a fresh counter
    // value, so no two connections tie, and an empty map leaves nothing to drop.
    void EvictLeastActive() {
        auto oldest = connections.begin();
        for (auto it = connections.begin(); it != connections.end(); ++it)
            if (it->second->last_active < oldest->second->last_active) oldest = it;
        if (oldest != connections.end()) Drop(oldest->first);
    }

    static gboolean OnAccept(gint, GIOCondition, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        // The listening socket is non-blocking, so the loop takes each waiting connection until
        // accept4 fails, normally because the queue is empty.
        for (;;) {
            int fd = accept4(self->listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) break;
            if (!PeerIsSameUser(fd)) {
                close(fd);
                continue;
            }
            // Room is made before the newcomer is inserted, so it cannot be the one evicted. With
            // a limit of 4 and 4 connections open, one goes and the count returns to 4.
            if (int(self->connections.size()) >= self->limits.maxConnections) self->EvictLeastActive();
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->last_active = ++self->activity;
            c->source = g_unix_fd_add(fd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), &Impl::OnReadable, self);
            self->connections[fd] = std::move(c);
        }
        return G_SOURCE_CONTINUE;
    }

    struct TimerKey {
        std::weak_ptr<Impl> impl;
        int fd;
    };

    // Called after a read's records have been handled. Leftover bytes start the deadline and an
    // empty buffer cancels it.
    void ArmPartialTimer(Connection& c) {
        if (c.buffer.empty()) {
            if (c.partial_timer) g_source_remove(c.partial_timer);
            c.partial_timer = 0;
            return;
        }
        // A running timer is not restarted by further bytes. With a limit of 5000 ms, a record
        // begun at 0 and added to at 4000 still expires at 5000.
        if (c.partial_timer) return;
        c.partial_timer = g_timeout_add_full(
            G_PRIORITY_DEFAULT, guint(limits.partialRecordMs),
            [](gpointer p) -> gboolean {
                auto* key = static_cast<TimerKey*>(p);
                if (auto self = key->impl.lock()) {
                    auto it = self->connections.find(key->fd);
                    if (it != self->connections.end()) {
                        it->second->partial_timer = 0;  // this source ends as we return
                        if (self->warnings->Admit()) LOG(LS_WARNING) << self->table->name << ": a peer left a record unfinished; connection dropped";
                        self->Drop(key->fd);
                    }
                }
                return G_SOURCE_REMOVE;
            },
            new TimerKey{weak_from_this(), c.fd}, [](gpointer p) { delete static_cast<TimerKey*>(p); });
    }

    static gboolean OnReadable(gint fd, GIOCondition, gpointer data) {
        auto self = static_cast<Impl*>(data)->shared_from_this();  // the handler may close us
        auto it = self->connections.find(fd);
        if (self->closed || it == self->connections.end()) return G_SOURCE_REMOVE;
        Connection& c = *it->second;
        char chunk[65536];
        // One read per dispatch gives other sources a turn; any bytes left in the socket make this
        // source ready again.
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
        // Zero means the peer closed its end, and other errors are treated the same way.
        if (n <= 0) return self->DropFromRead(fd);
        // The limit covers all connections together and counts the new bytes before parsing. With
        // a limit of 100000 and 60000 held, a read of 50000 drops the connection that sent it,
        // even if others hold the rest.
        if (self->buffered + size_t(n) > self->limits.maxBufferedBytes) {
            if (self->warnings->Admit()) LOG(LS_WARNING) << self->table->name << ": a peer holds too much unfinished data; connection dropped";
            return self->DropFromRead(fd);
        }
        c.last_active = ++self->activity;
        c.buffer.append(chunk, size_t(n));
        self->buffered += size_t(n);
        wire::Record record;
        for (;;) {
            std::size_t before = c.buffer.size();
            wire::ParseResult r = wire::TakeRecord(c.buffer, record);
            // The total is settled before Deliver, because a handler that drops this connection
            // makes Drop subtract only the bytes still in the buffer.
            self->buffered -= before - c.buffer.size();
            if (r == wire::ParseResult::NeedMore) break;
            if (r == wire::ParseResult::Malformed) {
                if (self->warnings->Admit()) LOG(LS_WARNING) << self->table->name << ": bytes that are no record; connection dropped";
                return self->DropFromRead(fd);
            }
            if (!self->Deliver(fd, record)) return self->DropFromRead(fd);
            // Closing has already dropped the connections and freed c, so the loop must leave
            // without touching it.
            if (self->closed) return G_SOURCE_REMOVE;
            if (self->connections.find(fd) == self->connections.end()) return G_SOURCE_REMOVE;
        }
        self->ArmPartialTimer(c);
        return G_SOURCE_CONTINUE;
    }

    // Whether the side handles a message of the table; logs the ones it does not.
    bool Accepts(const LinkMessage* m, const char* kind, std::uint64_t id) const {
        if (!m) {
            if (warnings->Admit()) LOG(LS_WARNING) << table->name << ": unknown " << kind << " " << Hex(id) << " dropped";
            return false;
        }
        // The receiver bits must overlap this side's: receivers 1 and side 2 give 0, and the
        // message is dropped.
        if (!(m->receivers & side)) {
            if (warnings->Admit()) LOG(LS_WARNING) << table->name << ": " << m->name << " is not for this side; dropped";
            return false;
        }
        return true;
    }

    // Hands one record to the handler; false when the connection must go. The handler may run
    // a nested loop that drops connections, so the connection is looked up again afterwards.
    bool Deliver(int fd, const wire::Record& record) {
        const wire::Header& h = record.header;
        switch (h.kind) {
        case wire::Kind::Post:
            // For WM_COPYDATA the handler expects lparam to point to a COPYDATASTRUCT, whereas a
            // posted record would supply a bare number from the peer.
            if (h.message == WM_COPYDATA) {
                if (warnings->Admit()) LOG(LS_WARNING) << table->name << ": a posted WM_COPYDATA; connection dropped";
                return false;
            }
            if (Accepts(table->FindPosted(h.message), "message", h.message))
                handler(h.message, WPARAM(h.wparam), LPARAM(h.lparam));
            // A refused message costs only itself; the connection stays open.
            return true;
        case wire::Kind::CopyData: {
            // Table codes are 32 bits wide. Without the range check 0x100000005 would be cut to 5
            // and match the wrong entry.
            const LinkMessage* m = h.wparam <= 0xFFFFFFFFu ? table->FindCopyData(std::uint32_t(h.wparam)) : nullptr;
            LRESULT result = 0;
            if (Accepts(m, "copy-data code", h.wparam)) {
                COPYDATASTRUCT cds;
                cds.dwData = std::uintptr_t(h.dwdata);
                cds.cbData = std::uint32_t(record.payload.size());
                // The data belongs to the record, which OnReadable reuses for the next one, so the
                // pointer serves only during the handler call.
                cds.lpData = record.payload.empty() ? nullptr : record.payload.data();
                result = handler(WM_COPYDATA, WPARAM(h.wparam), reinterpret_cast<LPARAM>(&cds));
            }
            // A dropped record is answered too, so its sender does not wait for a time-out.
            return closed || Acknowledge(fd, h.seq, result);
        }
        case wire::Kind::Ack:
            break;
        }
        if (warnings->Admit()) LOG(LS_WARNING) << table->name << ": an acknowledgement sent to a receiver; connection dropped";
        return false;
    }

    // Queues the acknowledgement and writes what the socket takes; false when the peer leaves
    // too many unread.
    bool Acknowledge(int fd, std::uint64_t seq, LRESULT result) {
        auto it = connections.find(fd);
        // The handler may have led to the connection being dropped; with nobody left to answer,
        // that is no failure.
        if (it == connections.end()) return true;
        Connection& c = *it->second;
        wire::Header ack;
        ack.kind = wire::Kind::Ack;
        ack.seq = seq;
        ack.lparam = result;
        // Appending behind unsent bytes keeps acknowledgements in order and a partly written one
        // in one piece.
        c.out += wire::Encode(ack, {});
        if (c.out.size() > limits.maxUnreadAckBytes) {
            if (warnings->Admit()) LOG(LS_WARNING) << table->name << ": a peer leaves its acknowledgements unread; connection dropped";
            return false;
        }
        if (!Flush(c)) return false;
        // The writable watch exists only while bytes are left over, and the id check prevents a
        // second one.
        if (!c.out.empty() && !c.out_source)
            c.out_source = g_unix_fd_add(fd, G_IO_OUT, &Impl::OnWritable, this);
        return true;
    }

    // Sends until the queue is empty or the socket is full. True can therefore leave bytes in out,
    // which the caller must check; false means the connection is broken.
    static bool Flush(Connection& c) {
        while (!c.out.empty()) {
            // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that
            // would by default end the process.
            ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return true;
            if (n <= 0) return false;
            c.out.erase(0, size_t(n));
        }
        return true;
    }

    static gboolean OnWritable(gint fd, GIOCondition, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        auto it = self->connections.find(fd);
        if (it == self->connections.end()) return G_SOURCE_REMOVE;
        Connection& c = *it->second;
        if (!Flush(c)) {
            // Cleared first so that Drop does not remove the source now running.
            c.out_source = 0;
            self->Drop(fd);
            return G_SOURCE_REMOVE;
        }
        if (!c.out.empty()) return G_SOURCE_CONTINUE;
        // An idle socket is nearly always writable, so keeping the watch after the queue empties
        // would wake the loop continually.
        c.out_source = 0;
        return G_SOURCE_REMOVE;
    }
};

MessageEndpoint::MessageEndpoint(Hwnd h, std::shared_ptr<Impl> i) : hwnd(h), impl(std::move(i)) {}

MessageEndpoint::~MessageEndpoint() {
    // Closing is explicit because a running OnReadable can hold the shared state beyond this
    // destructor, and no further messages should arrive by then.
    if (impl) impl->Close();
}

// Returns null on failure. The table is kept by address and must outlive the endpoint, while the
// limits are copied.
std::unique_ptr<MessageEndpoint> MessageEndpoint::Open(Hwnd hwnd, const LinkTable& table, unsigned side,
                                                       Handler handler, const EndpointLimits& limits) {
    std::string folder = MessageFolder();
    // Deliver calls the handler without testing it, so an empty one is refused here.
    if (folder.empty() || !handler) return nullptr;
    std::string path = wire::EndpointPath(folder, hwnd);
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return nullptr;
    // This check must precede the unlink, which would otherwise take the path away from a live
    // owner.
    if (SomeoneListens(path)) return nullptr;
    unlink(path.c_str());  // a stale endpoint of a process that died
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    // The mode is set before listen, since connections are refused until then and none can slip in
    // under wider permissions.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 16) != 0) {
        close(fd);
        return nullptr;
    }
    auto shared = std::make_shared<Impl>();
    shared->path = path;
    shared->table = &table;
    shared->warnings.emplace(table.name);
    shared->side = side;
    shared->handler = std::move(handler);
    shared->limits = limits;
    shared->listen_fd = fd;
    // Registered last, when the fields OnAccept reads are filled. The raw pointer is usable
    // because Close removes this source before the state is destroyed.
    shared->listen_source = g_unix_fd_add(fd, G_IO_IN, &Impl::OnAccept, shared.get());
    return std::unique_ptr<MessageEndpoint>(new MessageEndpoint(hwnd, std::move(shared)));
}

}  // namespace kit
