#pragma once
// Internal to net/http: the curl-multi engine behind a NetworkThread.
#include <atomic>
#include <map>
#include "net/http/CurlCommon.h"
#include "net/http/NetworkThread.h"

namespace net {

struct NetworkThread::Engine : sys::Waiter {
    Engine();
    ~Engine() override;
    void Wait(int cms) override;
    void WakeUp() override;

    void Add(CURL* easy, HttpClient* client);
    void Remove(CURL* easy);
    // Moves the transfers on and reports the finished ones to their clients.
    void Drive();
    // Ends every transfer; used when the thread goes away before its clients.
    void DetachAll();

    // The multi handle, made by the network thread's first use (its run starts with it), so
    // the thread that builds the engine never waits for libcurl to load. A wake-up before
    // then finds no handle and is not needed: the thread has not looked at its queue yet.
    CURLM* Start();
    std::atomic<CURLM*> multi{nullptr};
    std::map<CURL*, HttpClient*> transfers;
};

}  // namespace net
