#pragma once
#include <memory>
#include "sys/thread/Thread.h"

namespace net {

class HttpClient;

// The thread that runs every non-blocking HTTP transfer of the process. Its loop
// dispatches its queued messages and drives the transfers of its HttpClients, which
// share kept-alive connections. HttpClients are created, started and deleted on it.
class NetworkThread : public sys::Thread {
public:
    NetworkThread();
    ~NetworkThread() override;

    struct Engine;  // the transfer engine; internal to net/http
    Engine& GetEngine() { return *engine; }

protected:
    void Run() override;

private:
    explicit NetworkThread(Engine* engine);
    Engine* engine;  // owned by the waiter passed to sys::Thread
};

}  // namespace net
