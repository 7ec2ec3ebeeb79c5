#pragma once
// Window messages between processes: posted messages and acknowledged copy-data records,
// addressed to a window handle. Each receiving window opens an endpoint; senders never
// block the calling thread and keep the records for one target in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kit {

using Hwnd = std::uint32_t;   // an X11 window id
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr UINT WM_COPYDATA = 0x004A;

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    std::uint32_t cbData = 0;
    const void* lpData = nullptr;
};

// Receives the messages addressed to one window of this process and hands each one to its
// handler on the thread that runs the default GLib main context (the GUI thread). A
// WM_COPYDATA arrives with lParam pointing to a COPYDATASTRUCT that lives for the call.
// Only peers running as the same user are accepted.
class MessageEndpoint {
public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;
    ~MessageEndpoint();
    // Null when the endpoint cannot be created (no private folder, name in use by a live peer).
    static std::unique_ptr<MessageEndpoint> Open(Hwnd hwnd, Handler handler);
    Hwnd GetHwnd() const { return hwnd; }

private:
    struct Impl;
    MessageEndpoint(Hwnd hwnd, std::shared_ptr<Impl> impl);
    Hwnd hwnd;
    std::shared_ptr<Impl> impl;  // shared: a handler may close the endpoint while it is read
};

// Queues a posted message for the target; false when the target has no endpoint.
bool PostMessage(Hwnd target, UINT message, WPARAM wParam, LPARAM lParam);

// Queues a WM_COPYDATA record behind everything queued for the target before it. The
// sender waits up to timeout_ms for the receiver's acknowledgement on its own thread; `done`
// (optional) then runs on that thread with whether the record was accepted in time.
// False when the target has no endpoint.
bool SendCopyData(Hwnd target, WPARAM wParam, std::uintptr_t dwData, std::string_view bytes,
                  int timeout_ms, std::function<void(bool delivered)> done = nullptr);

// True when a window of that handle has an endpoint whose owner still listens.
bool HasMessageEndpoint(Hwnd target);

// Waits up to timeout_ms for every queued record to be handed over; used at exit so a
// last message (a detach, say) is not lost.
void FlushMessages(int timeout_ms);

// The private folder holding the endpoints ($XDG_RUNTIME_DIR/lobby-msg, else
// /tmp/lobby-UID/msg), created 0700 and checked to be ours. Empty when it is unusable.
std::string MessageFolder();

}  // namespace kit
