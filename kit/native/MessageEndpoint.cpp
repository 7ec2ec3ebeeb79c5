#include <glib-unix.h>
#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include "kit/native/MessageWire.h"
#include "kit/native/WindowMessage.h"

namespace kit {

namespace {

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
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
}

// True when something accepts connections at the path.
bool SomeoneListens(const std::string& path) {
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

}  // namespace

struct MessageEndpoint::Impl : std::enable_shared_from_this<MessageEndpoint::Impl> {
    struct Connection {
        int fd = -1;
        guint source = 0;
        std::string buffer;
    };

    std::string path;
    Handler handler;
    int listen_fd = -1;
    guint listen_source = 0;
    bool closed = false;
    std::map<int, std::unique_ptr<Connection>> connections;

    ~Impl() { Close(); }

    void Close() {
        if (closed) return;
        closed = true;
        if (listen_source) g_source_remove(listen_source);
        if (listen_fd >= 0) close(listen_fd);
        for (auto& [fd, c] : connections) {
            if (c->source) g_source_remove(c->source);
            close(fd);
            c->fd = -1;
        }
        unlink(path.c_str());
    }

    static gboolean OnAccept(gint, GIOCondition, gpointer data) {
        auto* self = static_cast<Impl*>(data);
        for (;;) {
            int fd = accept4(self->listen_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) break;
            if (!PeerIsSameUser(fd)) {
                close(fd);
                continue;
            }
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->source = g_unix_fd_add(fd, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), &Impl::OnReadable, self);
            self->connections[fd] = std::move(c);
        }
        return G_SOURCE_CONTINUE;
    }

    static gboolean OnReadable(gint fd, GIOCondition, gpointer data) {
        auto self = static_cast<Impl*>(data)->shared_from_this();  // the handler may close us
        auto it = self->connections.find(fd);
        if (self->closed || it == self->connections.end()) return G_SOURCE_REMOVE;
        Connection& c = *it->second;
        char chunk[65536];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
        if (n <= 0) return self->Drop(fd);
        c.buffer.append(chunk, size_t(n));
        wire::Record record;
        for (;;) {
            wire::ParseResult r = wire::TakeRecord(c.buffer, record);
            if (r == wire::ParseResult::NeedMore) break;
            if (r == wire::ParseResult::Malformed) return self->Drop(fd);
            self->Deliver(fd, record);
            if (self->closed) return G_SOURCE_REMOVE;
        }
        return G_SOURCE_CONTINUE;
    }

    gboolean Drop(int fd) {
        auto it = connections.find(fd);
        if (it != connections.end()) {
            close(fd);
            connections.erase(it);
        }
        return G_SOURCE_REMOVE;
    }

    void Deliver(int fd, const wire::Record& record) {
        const wire::Header& h = record.header;
        if (h.kind == wire::Kind::Post) {
            handler(h.message, WPARAM(h.wparam), LPARAM(h.lparam));
            return;
        }
        if (h.kind != wire::Kind::CopyData) return;
        COPYDATASTRUCT cds;
        cds.dwData = std::uintptr_t(h.dwdata);
        cds.cbData = std::uint32_t(record.payload.size());
        cds.lpData = record.payload.empty() ? nullptr : record.payload.data();
        LRESULT result = handler(WM_COPYDATA, WPARAM(h.wparam), reinterpret_cast<LPARAM>(&cds));
        wire::Header ack;
        ack.kind = wire::Kind::Ack;
        ack.seq = h.seq;
        ack.lparam = result;
        std::string bytes = wire::Encode(ack, {});
        if (!closed) send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
};

MessageEndpoint::MessageEndpoint(Hwnd h, std::shared_ptr<Impl> i) : hwnd(h), impl(std::move(i)) {}

MessageEndpoint::~MessageEndpoint() {
    if (impl) impl->Close();
}

std::unique_ptr<MessageEndpoint> MessageEndpoint::Open(Hwnd hwnd, Handler handler) {
    std::string folder = MessageFolder();
    if (folder.empty() || !handler) return nullptr;
    std::string path = wire::EndpointPath(folder, hwnd);
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return nullptr;
    if (SomeoneListens(path)) return nullptr;
    unlink(path.c_str());  // a stale endpoint of a process that died
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 16) != 0) {
        close(fd);
        return nullptr;
    }
    auto shared = std::make_shared<Impl>();
    shared->path = path;
    shared->handler = std::move(handler);
    shared->listen_fd = fd;
    shared->listen_source = g_unix_fd_add(fd, G_IO_IN, &Impl::OnAccept, shared.get());
    return std::unique_ptr<MessageEndpoint>(new MessageEndpoint(hwnd, std::move(shared)));
}

}  // namespace kit
