#pragma once
// Window messages between processes: posted messages and acknowledged copy-data records,
// addressed to a window handle. The window that receives them owns an endpoint for its
// handle. Senders keep the records for one target in order on a thread of their own.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "kit/native/LinkTable.h"
#include "kit/native/WindowTypes.h"

namespace kit {

// Bounds that keep a stuck or looping peer from growing the receiver.
struct EndpointLimits {
    // Beyond this the least recently active connection is dropped for a new one.
    int maxConnections = 16;
    // A record left unfinished this long drops its connection.
    int partialRecordMs = 10000;
    // Bytes of unfinished records held for all connections together.
    std::size_t maxBufferedBytes = 32u << 20;
    // Acknowledgements a peer leaves unread, per connection.
    std::size_t maxUnreadAckBytes = 1u << 20;
};

// Receives the messages addressed to one window of this process and hands each one to its
// handler on the thread that runs the default GLib main context (the GUI thread).
class MessageEndpoint {
public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;
    ~MessageEndpoint();
    // Delivers the posted messages and copy-data codes that `table` gives to `side`. A
    // copy-data record arrives as WM_COPYDATA with lParam pointing to a COPYDATASTRUCT that
    // lives for the call; nothing else ever arrives as WM_COPYDATA. Messages the side does not
    // handle are logged by name and dropped; a connection that sends what is no record is
    // dropped. Only peers running as the same user are accepted. Null when the endpoint cannot
    // be created (no private folder, the name in use by a live peer).
    static std::unique_ptr<MessageEndpoint> Open(Hwnd hwnd, const LinkTable& table, unsigned side, Handler handler,
                                                 const EndpointLimits& limits = {});
    Hwnd GetHwnd() const { return hwnd; }

private:
    struct Impl;
    MessageEndpoint(Hwnd hwnd, std::shared_ptr<Impl> impl);
    Hwnd hwnd;
    std::shared_ptr<Impl> impl;  // shared: a handler may close the endpoint while it is read
};

// Queues a posted message for the target; false when the target has no endpoint.
bool PostMessage(Hwnd target, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a WM_COPYDATA record behind everything queued for the target before it. The whole
// send, from now until the receiver's acknowledgement, is bounded by timeout_ms; `done`
// (optional) then runs on the sender's thread with whether the record was taken in time and
// the receiver's answer. False when the target has no endpoint.
bool SendCopyData(Hwnd target, WPARAM code, std::uintptr_t dwData, std::string_view bytes, int timeout_ms,
                  std::function<void(bool delivered, LRESULT result)> done = nullptr);

// SendCopyData that waits for the outcome: the calling thread is held at most timeout_ms.
// True when the receiver took the record in time; result (when given) is then its answer.
bool SendCopyDataWait(Hwnd target, WPARAM code, std::uintptr_t dwData, std::string_view bytes, int timeout_ms,
                      LRESULT* result = nullptr);

// True when a window of that handle has an endpoint whose owner still listens.
bool HasMessageEndpoint(Hwnd target);

// Waits up to timeout_ms for every queued record to be handed over; used at exit so a
// last message (a detach, say) is not lost.
void FlushMessages(int timeout_ms);

// The private folder holding the endpoints ($XDG_RUNTIME_DIR/lobby-msg, else
// /tmp/lobby-UID/msg), created 0700 and checked to be ours. Empty when it is unusable.
std::string MessageFolder();

}  // namespace kit
