/*
 * Alternates between the thread's message queue and a libcurl multi handle. The engine is also the
 * waiter given to sys::Thread, so one wait covers sockets and wake-ups alike. Drive finds finished
 * transfers and uses the transfers map to report each to its HttpClient.
 */
#include "net/http/NetworkThread.h"
#include <chrono>
#include <map>
#include <thread>
#include <vector>
#include "net/http/CurlCommon.h"
#include "net/http/EngineInternal.h"
#include "net/http/HttpClient.h"
#include "net/http/NetSettings.h"

namespace net {

NetworkThread::Engine::Engine() { InitNetwork(); }

NetworkThread::Engine::~Engine() {
    if (CURLM* m = multi.load()) curl_multi_cleanup(m);
}

CURLM* NetworkThread::Engine::Start() {
    if (CURLM* m = multi.load()) return m;
    CURLM* m = curl_multi_init();
    // Like a browser: a few kept-alive connections per server, further requests wait for one.
    curl_multi_setopt(m, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
    multi.store(m);
    return m;
}

void NetworkThread::Engine::Wait(int cms) {
    int wait = cms < 0 ? 1000 : cms;
    CURLM* m = Start();
    if (!m) {  // without libcurl nothing can be sent: wait out the time instead of spinning
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return;
    }
    long curlWait = -1;
    curl_multi_timeout(m, &curlWait);
    // curl's own timer can only shorten the wait: 5000 ms asked and 200 ms from curl gives 200. A
    // curl value of -1 means it has no timer.
    if (curlWait >= 0 && curlWait < wait) wait = static_cast<int>(curlWait);
    curl_multi_poll(m, nullptr, 0, wait, nullptr);
}

void NetworkThread::Engine::WakeUp() {
    // curl_multi_wakeup may be called from another thread, and one sent before the poll begins
    // makes that poll return at once.
    if (CURLM* m = multi.load()) curl_multi_wakeup(m);
}

void NetworkThread::Engine::Add(CURL* easy, HttpClient* client) {
    transfers[easy] = client;
    curl_multi_add_handle(Start(), easy);
}

void NetworkThread::Engine::Remove(CURL* easy) {
    curl_multi_remove_handle(Start(), easy);
    transfers.erase(easy);
}

void NetworkThread::Engine::Drive() {
    int running = 0;
    curl_multi_perform(Start(), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(Start(), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The handle and result are copied out first, because msg does not survive removal of the
        // handle, which OnTransferDone may cause.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = transfers.find(easy);
        if (it != transfers.end()) it->second->OnTransferDone(result);
    }
}

void NetworkThread::Engine::DetachAll() {
    // Collected first, since Remove erases from transfers and would upset a loop over the map
    // itself.
    std::vector<HttpClient*> clients;
    for (auto& [easy, client] : transfers) clients.push_back(client);
    for (HttpClient* c : clients) c->RemoveTransfer();
}

NetworkThread::NetworkThread() : NetworkThread(new Engine) {}

NetworkThread::NetworkThread(Engine* e) : sys::Thread(std::unique_ptr<sys::Waiter>(e)), engine(e) {
    SetName("network");
}

NetworkThread::~NetworkThread() {
    // The loop must have ended before another thread touches the transfers; the engine is still
    // alive here because the base class owns it.
    Stop();
    engine->DetachAll();
}

void NetworkThread::Run() {
    engine->Start();
    while (!IsQuitting()) {
        sys::Message msg;
        while (!IsQuitting() && Get(&msg, 0)) Dispatch(&msg);
        if (IsQuitting()) break;
        // Queued messages were dispatched first, so a transfer they started is driven before the
        // wait.
        engine->Drive();
        engine->Wait(DelayToNext());
    }
}

}  // namespace net
