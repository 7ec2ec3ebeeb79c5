#pragma once
// Sends statistics reports on the network thread without ever waiting for them. At most
// kMaxInFlight reports travel at a time; later ones wait in a queue of kMaxWaiting, whose
// oldest report is dropped when a new one finds it full, so a site that is down never makes
// the queue grow. Replies are never read. GUI thread only (the thread that pumps its
// sys::Thread queue).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "sigslot/sigslot.h"

namespace sys {
class StreamInterface;
}

namespace lobby {

class StatSender : public sigslot::has_slots<> {
public:
    static constexpr size_t kMaxInFlight = 2;
    static constexpr size_t kMaxWaiting = 32;
    static constexpr int kTimeoutMs = 30000;

    void Send(std::string url);

    size_t InFlight() const { return inFlight; }
    size_t Waiting() const { return waiting.size(); }
    uint64_t Dropped() const { return dropped; }

private:
    void StartNext();
    void OnDone(int status, sys::StreamInterface* document);

    std::deque<std::string> waiting;
    size_t inFlight = 0;
    uint64_t dropped = 0;
};

}  // namespace lobby
